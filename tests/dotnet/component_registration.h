#ifndef TESTS_DOTNET_COMPONENT_REGISTRATION_H
#define TESTS_DOTNET_COMPONENT_REGISTRATION_H

// The test component's classes registered for the duration of a test. On POSIX they go into a
// registry store of the test's own (a file in `folder`, named by TYPESDLL_REGISTRY); on Windows
// regsvr32 registers the DLL and unregisters it afterwards. Test processes that run at once take
// turns on Windows, since they share one registration.

#include <filesystem>
#include <memory>
#include <string>

namespace typesdll_test {

class ComponentRegistration {
public:
  explicit ComponentRegistration(const std::filesystem::path& folder);
  ~ComponentRegistration();
  ComponentRegistration(const ComponentRegistration&) = delete;
  ComponentRegistration& operator=(const ComponentRegistration&) = delete;

  // Removes the classes' registration before the end of the test.
  void unregister();
  // On POSIX, registers the classes with another server path (a missing file, a library without
  // DllGetClassObject).
  void registerServerPath(const std::string& path);

  // The component's objects alive now (0 before it is first loaded).
  static long liveObjects();

private:
  struct State;
  std::unique_ptr<State> state_;
};

// The component misbehaves as `mode` says (see the component's source); empty: it behaves.
void setComponentMode(const std::string& mode);

}  // namespace typesdll_test

#endif

// Registering the test component on POSIX: the class keys of the library's component runtime in a
// registry store of the test's own.
#include "dotnet/component_registration.h"

#include <dlfcn.h>

#include <stdexcept>

#include "support/environment.h"
#include "types/files/registry.h"

namespace typesdll_test {

namespace {

const char* const kClasses[] = {
    "{DA33D124-2237-45DE-83F9-F510C4375A9E}",  // services
    "{6AB9BDEB-8326-4BE7-BBF4-E2D8FF9F2445}",  // dialogs
    "{4B228B0A-D10C-48DF-9C93-7059D8ECEC4C}",  // version
};

std::string classKey(const char* id) { return std::string("CLSID\\") + id; }

}  // namespace

// Empty on POSIX; the state the header holds is only needed on Windows.
struct ComponentRegistration::State {};

ComponentRegistration::ComponentRegistration(const std::filesystem::path& folder)
    : state_(std::make_unique<State>()) {
  // The store path is set before the first write, so the class keys go into the test's own file.
  setEnvironment("TYPESDLL_REGISTRY", (folder / "registry.db").string());
  // Here TYPESDLL_TEST_COMPONENT names the component library's path, not the environment variable
  // of that name.
  registerServerPath(TYPESDLL_TEST_COMPONENT);
}

// Only the variable is removed; the store file stays in the folder.
ComponentRegistration::~ComponentRegistration() { unsetEnvironment("TYPESDLL_REGISTRY"); }

void ComponentRegistration::registerServerPath(const std::string& path) {
  for (const char* id : kClasses) {
    // The empty value name writes the key's default value, where the runtime looks up the server
    // path.
    if (!TypesDll::Registry::WriteString(
            HKEY_CLASSES_ROOT, (classKey(id) + "\\InprocServer32").c_str(), "", path.c_str())) {
      // An exception from the constructor means no registration object exists, so
      // TYPESDLL_REGISTRY stays set.
      throw std::runtime_error("cannot register the test component");
    }
  }
}

void ComponentRegistration::unregister() {
  for (const char* id : kClasses) {
    // Failures are ignored.
    TypesDll::Registry::DeleteKey(HKEY_CLASSES_ROOT, classKey(id).c_str());
  }
}

long ComponentRegistration::liveObjects() {
  // RTLD_NOLOAD only finds a library that is already loaded and never loads one, so the count is 0
  // before the component's first use. The reference it adds is dropped by dlclose below.
  void* module = ::dlopen(TYPESDLL_TEST_COMPONENT, RTLD_NOW | RTLD_NOLOAD);
  if (module == nullptr) return 0;
  const auto count = reinterpret_cast<long (*)()>(::dlsym(module, "TypesDllTestComponentObjects"));
  // -1 marks a loaded library that lacks the counter export.
  const long live = count != nullptr ? count() : -1;
  ::dlclose(module);
  return live;
}

void setComponentMode(const std::string& mode) {
  // An empty mode removes the variable, so the component reads "" and behaves.
  if (mode.empty()) {
    unsetEnvironment("TYPESDLL_TEST_COMPONENT");
  } else {
    setEnvironment("TYPESDLL_TEST_COMPONENT", mode);
  }
}

}  // namespace typesdll_test

#ifndef TESTS_SUPPORT_SCRATCH_REGISTRY_H
#define TESTS_SUPPORT_SCRATCH_REGISTRY_H

// On Windows, a test's own empty registry: a fresh key below HKEY_CURRENT_USER's
// "Software\TypesDllTests" with one subkey per predefined root, and the process's predefined roots
// remapped onto those subkeys, so that everything the test writes lands there and nothing of the
// machine's registry shows through. Removing it restores the roots and deletes the key with
// everything in it. Key names carry the process id and a random part: test processes running at
// once never share one; keys left by test processes that no longer run are deleted when the next
// one is made. A process has one scratch registry at a time.
//
// A child process that the test starts may share its parent's scratch registry: it adopts the
// parent's key by its path, which remaps its own roots onto the same key and leaves creating and
// deleting the key to the parent.

#include <string>

namespace typesdll_test {

class ScratchRegistry {
public:
  // Creates the key and remaps the roots; throws std::runtime_error when that fails.
  ScratchRegistry();
  // Adopts the scratch registry at `path` (another process's path()); throws std::runtime_error when
  // the key does not exist or the roots cannot be remapped.
  explicit ScratchRegistry(std::wstring path);
  // Restores the roots and deletes the key.
  ~ScratchRegistry();
  ScratchRegistry(const ScratchRegistry&) = delete;
  ScratchRegistry& operator=(const ScratchRegistry&) = delete;

  // The key's path below HKEY_CURRENT_USER of the real registry.
  const std::wstring& path() const { return path_; }

private:
  std::wstring path_;
  bool owned_ = true;
};

}  // namespace typesdll_test

#endif

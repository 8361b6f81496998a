// Existence, root, network and OneDrive tests of paths: the File functions that ask the file system.
#include <mutex>

#include "types/core/convert.h"
#include "types/files/detail/path_reading.h"
#include "types/files/detail/path_text.h"
#include "types/files/path.h"
#include "types/platform/file_system.h"

namespace TypesDll {

using namespace files_detail;

namespace {

// Any entry the platform can report facts for counts, whether file or folder.
bool nativeExists(const std::filesystem::path& native) {
  platform::FileFacts facts;
  return platform::fileFacts(native, facts);
}

bool nativeIsDirectory(const std::filesystem::path& native) {
  platform::FileFacts facts;
  return platform::fileFacts(native, facts) && facts.isDirectory;
}

// The ANSI reading first; the UTF-8 reading when that finds nothing and the text is UTF-8.
template <typename Test>
bool testBothReadings(const std::string& path, Test test) {
  // Text with an embedded zero character names nothing, so it is refused before either reading is
  // built.
  if (path.find('\0') != std::string::npos) return false;
  if (test(platform::nativePath(ansiReading(path)))) return true;
  // The UTF-8 reading is tried only when the ANSI reading finds nothing and the bytes form valid
  // UTF-8.
  return Convert::IsUTF8(path.c_str()) && test(platform::nativePath(utf8Reading(path)));
}

template <typename C>
File::existsStatus existsStatusOf(const Text<C>& path) {
  // An existing path wins outright. Otherwise, for absolute paths only, a missing or empty root
  // gives RootMissing: "Q:\x\y" without a drive Q. For "C:\nope\y" the root exists, but the folder
  // "C:\nope\" does not, so the answer is FolderMissing.
  if (File::is_exists(path)) return File::Exists;
  if (isAbsolute(path)) {
    const Text<C> rootText = root(path);
    if (rootText.empty() || !File::is_exists(rootText)) return File::RootMissing;
  }
  return File::is_exists(folderPart(path)) ? File::FileMissing : File::FolderMissing;
}

// The OneDrive folder: the "OneDrive" variable (at most 260 characters), else the OneDrive
// folder in the user's profile. Found once per process and width.
std::wstring findOneDriveFolder() {
  // The variable is used only when it is set, non-empty and at most 260 characters; otherwise the
  // profile folder is used.
  if (auto value = platform::environmentPath("OneDrive"); value && !value->empty()) {
    std::wstring folder = platform::pathTextFromNative(*value);
    if (folder.size() <= 260) return folder;
  }
  const std::filesystem::path profile = platform::userProfileFolder();
  // Without a profile folder the answer is empty, and the OneDrive tests then answer false.
  if (profile.empty()) return {};
  return platform::pathTextFromNative(profile) + L"\\OneDrive";
}

const std::wstring& oneDriveFolderW() {
  static std::mutex lock;
  static bool found = false;
  static std::wstring folder;
  // The lock serialises the first lookup between concurrent callers; an empty result is kept too,
  // since found is set regardless.
  std::lock_guard guard(lock);
  if (!found) {
    folder = findOneDriveFolder();
    found = true;
  }
  return folder;
}

const std::string& oneDriveFolderA() {
  static std::mutex lock;
  static bool found = false;
  static std::string folder;
  std::lock_guard guard(lock);
  if (!found) {
    // The lookup is done in wide text and converted, so 8-bit paths are compared against UTF-8
    // text.
    folder = Convert::UTF16ToUTF8(findOneDriveFolder());
    found = true;
  }
  return folder;
}

template <typename C>
bool onNetwork(const Text<C>& path, bool includeOneDrive) {
  // Anything shorter than three characters, such as "C:" or "\\", is never on the network.
  if (path.size() < 3) return false;
  // Two leading backslashes count as a share without asking the file system.
  if (path[0] == kSlash<C> && path[1] == kSlash<C>) return true;
  if (platform::isOnRemoteFileSystem(nativeOf(path))) return true;
  // The OneDrive folder is consulted only when asked for and only after the remote test fails.
  return includeOneDrive && File::is_file_on_one_drive(path);
}

}  // namespace

bool File::is_exists(const std::string& path) { return testBothReadings(path, nativeExists); }

bool File::is_exists(const std::wstring& path) { return nativeExists(nativeOf(path)); }

// Both readings, as is_exists: an existing folder named in UTF-8 is a folder.
bool File::is_directory(const std::string& path) {
  return testBothReadings(path, nativeIsDirectory);
}

bool File::is_directory(const std::wstring& path) { return nativeIsDirectory(nativeOf(path)); }

File::existsStatus File::get_exists_status(const std::string& path) {
  return existsStatusOf(path);
}

File::existsStatus File::get_exists_status(const std::wstring& path) {
  return existsStatusOf(path);
}

bool File::is_file_on_network(const std::string& path, bool includeOneDrive) {
  return onNetwork(path, includeOneDrive);
}

bool File::is_file_on_network(const std::wstring& path, bool includeOneDrive) {
  return onNetwork(path, includeOneDrive);
}

bool File::is_network_path(const std::string& path, bool includeOneDrive) {
  return onNetwork(path, includeOneDrive);
}

bool File::is_network_path(const std::wstring& path, bool includeOneDrive) {
  return onNetwork(path, includeOneDrive);
}

bool File::is_file_on_one_drive(const std::string& path) {
  const std::string& folder = oneDriveFolderA();
  // An empty folder means none was found, so the answer is false without a search.
  return !folder.empty() && is_file_points_to(folder, path);
}

bool File::is_file_on_one_drive(const std::wstring& path) {
  const std::wstring& folder = oneDriveFolderW();
  return !folder.empty() && is_file_points_to(folder, path);
}

}  // namespace TypesDll

/*
 * Builds, once per process, a narrow and a wide table that map each Folders value to a program
 * folder path. The common and per-user data folders come from registry values under the program's
 * root key, with a leading "${...}" alias expanded; the documents folder comes from the platform;
 * the support, classification and Oli folders are derived from these. folderA and folderW fill the
 * tables on first use and join a sub-path to an entry. decodeFolderAlias expands aliases against a
 * locked copy of the tables as they stand, without filling them. The remaining getters answer
 * special folders, temp folders and an executable's registered folder directly, and share only
 * _tempFolderName.
 */
#include "types/files/folders.h"

#include <algorithm>
#include <map>
#include <mutex>

#include "types/core/convert.h"
#include "types/files/native_path.h"
#include "types/files/registry.h"
#include "types/platform/special_folders.h"

namespace TypesDll {

std::string ProgramFolders::_tempFolderName;

namespace {

// Registry key and value names under the program's registry root; the two values hold the common
// and per-user data folders.
constexpr char kEnvironmentKey[] = "Environment Params";
constexpr char kCommonValue[] = "COMMONAPPDATADIR";
constexpr char kUserValue[] = "USERAPPDATADIR";
constexpr char kAppPathsKey[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\";
constexpr char kExePathValue[] = "Path";
// The per-user program folder keeps this version whatever version the host runs.
constexpr char kProgramUserFolder[] = "morvik\\TessaroQV2025_SE\\";
constexpr int kExecutableVersion = 2025;
// Limit in characters, not bytes, for the local temp folder path; see getLocalTempDir.
constexpr std::size_t kMaxTempPathLength = 260;

template <typename Text>
using Table = std::map<Folders, Text>;

// `filled` and both tables are written only under `mutex`, and only by initalize_folders.
struct FolderTables {
  std::mutex mutex;
  bool filled = false;
  Table<std::string> narrow;
  Table<std::wstring> wide;
};

FolderTables& tables() {
  static FolderTables instance;
  return instance;
}

template <typename Text>
Text fromAscii(const char* text) {
  // Each char becomes one character of Text, which is right for the plain ASCII names used here.
  return Text(text, text + std::char_traits<char>::length(text));
}

template <typename Text>
void addSlash(Text& path) {
  // Adds one '\' unless the path already ends with one; an empty path becomes a single "\".
  if (path.empty() || path.back() != '\\') path += '\\';
}

// The base, one '\', and the second part without its leading backslashes.
template <typename Text>
Text join(const Text& base, const Text& second) {
  // For example, joining "C:\Data" and "\\Support\" gives "C:\Data\Support\". An empty or
  // all-backslash second part yields the base with a trailing '\'.
  Text joined = base;
  addSlash(joined);
  const std::size_t start = second.find_first_not_of('\\');
  if (start != Text::npos) joined.append(second, start, Text::npos);
  return joined;
}

template <typename Text>
Text entry(const Table<Text>& table, Folders folder) {
  const auto found = table.find(folder);
  // A folder missing from the table answers empty text instead of inserting an entry.
  return found == table.end() ? Text() : found->second;
}

// The unused char or wchar_t argument selects the narrow or wide system folder, to match the
// character type of the text being decoded.
std::string systemFolder(bool common, char) {
  return common ? ProgramFolders::getCommonAppDataDir() : ProgramFolders::getUserAppDataDir();
}
std::wstring systemFolder(bool common, wchar_t) {
  return common ? ProgramFolders::getCommonAppDataDirW() : ProgramFolders::getUserAppDataDirW();
}

// Expands a leading alias with the entries of `table`.
template <typename Text>
bool decodeWith(Text& path, const Table<Text>& table) {
  using Char = typename Text::value_type;
  // Without a '}' there is no alias: the path only gets its trailing '\' and false is answered.
  const std::size_t brace = path.find('}');
  if (brace == Text::npos) {
    addSlash(path);
    return false;
  }
  // Only the text up to and including the first '}' is compared with the alias names, so an alias
  // counts only at the start of the path.
  const Text prefix = path.substr(0, brace + 1);
  const Text rest = path.substr(brace + 1);
  Text replacement;
  if (prefix == fromAscii<Text>("${COMMONAPPDATADIR}")) {
    replacement = entry(table, Folders::CommonAppData);
  } else if (prefix == fromAscii<Text>("${USERAPPDATADIR}")) {
    replacement = entry(table, Folders::UserAppData);
  } else if (prefix == fromAscii<Text>("${DOCUMENTSDIR}")) {
    replacement = entry(table, Folders::Documents);
  } else if (prefix == fromAscii<Text>("${COMMONSUPPORTDIR}")) {
    replacement = entry(table, Folders::CommonSupport);
  } else if (prefix == fromAscii<Text>("${SYSCOMMONAPPDATADIR}")) {
    replacement = systemFolder(true, Char());
  } else if (prefix == fromAscii<Text>("${SYSUSERAPPDATADIR}")) {
    replacement = systemFolder(false, Char());
  } else if (prefix[0] != '$') {
    // Text that merely contains a '}' is no alias and stays.
    replacement = prefix;
  }
  // "${INSTALLDIR}", "${DRAWINGDIR}" and every other "$..." alias expand to nothing.
  path = join(replacement, rest);
  // A decoded path always ends in '\', and true says an alias position was found, whatever it
  // expanded to.
  addSlash(path);
  return true;
}

template <typename Text>
void fillDerived(Table<Text>& table) {
  // The order matters: the classification folders are joined onto the support folders, so those
  // must be set first. operator[] inserts an empty base for any folder not yet read.
  table[Folders::CommonSupport] = join(table[Folders::CommonAppData], fromAscii<Text>("Support\\"));
  table[Folders::UserSupport] = join(table[Folders::UserAppData], fromAscii<Text>("Support\\"));
  table[Folders::CommonClassifications] =
      join(table[Folders::CommonSupport], fromAscii<Text>("Classifications\\"));
  table[Folders::UserClassifications] =
      join(table[Folders::UserSupport], fromAscii<Text>("Classifications\\"));
  table[Folders::CommonOli] = join(table[Folders::CommonAppData], fromAscii<Text>("Oli\\"));
}

template <typename Text>
Table<Text> snapshot(const Table<Text> FolderTables::*which) {
  FolderTables& t = tables();
  std::lock_guard lock(t.mutex);
  return t.*which;
}

template <typename Text>
Text folderPath(const Table<Text>& table, Folders folder, const Text& subPath) {
  try {
    // An exception while joining, such as a failed allocation, answers empty text.
    return join(entry(table, folder), subPath);
  } catch (const std::exception&) {
    return Text();
  }
}

}  // namespace

void ProgramFolders::initalize_folders() {
  FolderTables& t = tables();
  std::lock_guard lock(t.mutex);
  // Only the first call fills the tables; every later call returns at once, under the same lock.
  if (t.filled) return;
  const std::string key = Registry::getRegistryRoot() + kEnvironmentKey;
  const std::wstring keyW = Registry::getRegistryRootW() + fromAscii<std::wstring>(kEnvironmentKey);
  // The narrow and wide values are read and decoded separately, each against the table of its own
  // character type. Every result is stored, even one that held no alias.
  const auto readFolder = [&](Folders folder, const char* value) {
    std::string narrow = Registry::ReadString(HKEY_LOCAL_MACHINE, key.c_str(), value, nullptr,
                                              Registry::getRegSamModifier(), false);
    decodeWith(narrow, t.narrow);
    t.narrow[folder] = narrow;
    std::wstring wide = Registry::ReadStringW(HKEY_LOCAL_MACHINE, keyW.c_str(),
                                              fromAscii<std::wstring>(value).c_str(), nullptr,
                                              Registry::getRegSamModifier());
    decodeWith(wide, t.wide);
    t.wide[folder] = wide;
  };
  // The common folder is read first, so the user folder's value may use "${COMMONAPPDATADIR}". The
  // common folder's own value is decoded against a still empty table, where table-based aliases
  // expand to nothing.
  readFolder(Folders::CommonAppData, kCommonValue);
  readFolder(Folders::UserAppData, kUserValue);
  // Documents is set before the derived folders, and before any alias could refer to it through
  // "${DOCUMENTSDIR}".
  t.narrow[Folders::Documents] = getDocumentsDir();
  t.wide[Folders::Documents] = getDocumentsDirW();
  fillDerived(t.narrow);
  fillDerived(t.wide);
  t.filled = true;
}

std::string ProgramFolders::folderA(const Folders& folder, const std::string& subPath) {
  initalize_folders();
  // Once filled, the tables never change again: they are read without the lock.
  return folderPath(tables().narrow, folder, subPath);
}

std::wstring ProgramFolders::folderW(const Folders& folder, const std::wstring& subPath) {
  initalize_folders();
  return folderPath(tables().wide, folder, subPath);
}

bool ProgramFolders::decodeFolderAlias(std::string& path) {
  // Does not fill the tables. Before initalize_folders runs, table-based aliases expand to
  // nothing, while the system-folder aliases still work.
  return decodeWith(path, snapshot(&FolderTables::narrow));
}

bool ProgramFolders::decodeFolderAlias(std::wstring& path) {
  return decodeWith(path, snapshot(&FolderTables::wide));
}

std::string ProgramFolders::getCommonAppDataDir() {
  return nativeToPathText(platform::commonAppDataFolder());
}

std::wstring ProgramFolders::getCommonAppDataDirW() {
  return nativeToPathTextW(platform::commonAppDataFolder());
}

std::string ProgramFolders::getUserAppDataDir() {
  return nativeToPathText(platform::userAppDataFolder());
}

std::wstring ProgramFolders::getUserAppDataDirW() {
  return nativeToPathTextW(platform::userAppDataFolder());
}

std::string ProgramFolders::getDocumentsDir() {
  return nativeToPathText(platform::documentsFolder());
}

std::wstring ProgramFolders::getDocumentsDirW() {
  return nativeToPathTextW(platform::documentsFolder());
}

std::string ProgramFolders::getLocalTempDir() {
  std::string temp = nativeToPathText(platform::localTempFolder());
  // The limit counts characters; the text is UTF-8, whose continuation bytes start with 10.
  const auto characters = std::count_if(temp.begin(), temp.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  });
  return static_cast<std::size_t>(characters) > kMaxTempPathLength ? std::string() : temp;
}

std::string ProgramFolders::getUserTempDir() {
  return nativeToPathText(platform::standardTempFolder());
}

std::string ProgramFolders::getProgramUserDir() {
  return getUserAppDataDir() + '\\' + kProgramUserFolder;
}

std::string ProgramFolders::getProgramUserTempDir() {
  // The program user folder already ends in '\'. After the temp folder name one more '\' is added,
  // so an empty name answers the program user folder itself.
  std::string folder = getProgramUserDir();
  addSlash(folder);
  folder += _tempFolderName;
  addSlash(folder);
  return folder;
}

std::string ProgramFolders::getExeDir(const char* executableName) {
  // Without a name, the executable name registered for the fixed version is used; the folder is
  // the "Path" value of that executable's App Paths key.
  const std::string name =
      executableName != nullptr ? executableName : Registry::GET_EXECUTABLE_NAME(kExecutableVersion);
  const std::string key = kAppPathsKey + name;
  return Registry::ReadString(HKEY_LOCAL_MACHINE, key.c_str(), kExePathValue, nullptr,
                              Registry::getRegSamModifier(), false);
}

std::wstring ProgramFolders::getExeDirW(const wchar_t* executableName) {
  const std::wstring name = executableName != nullptr
                                ? std::wstring(executableName)
                                : Registry::GET_EXECUTABLE_NAMEW(kExecutableVersion);
  const std::wstring key = fromAscii<std::wstring>(kAppPathsKey) + name;
  return Registry::ReadStringW(HKEY_LOCAL_MACHINE, key.c_str(),
                              fromAscii<std::wstring>(kExePathValue).c_str(), nullptr,
                              Registry::getRegSamModifier());
}

}  // namespace TypesDll

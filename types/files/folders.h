#ifndef TYPES_FILES_FOLDERS_H
#define TYPES_FILES_FOLDERS_H

// The program's folders: the machine-wide and per-user data roots that the installer records in
// the registry ("Environment Params" under the registry root, possibly written with folder
// aliases such as "${SYSCOMMONAPPDATADIR}"), the eight well-known folders derived from them,
// expansion of folder aliases in stored paths, and the platform folders the library needs. All
// paths are library path text with '\' as separator; 8-bit paths are UTF-8 where they are not
// plain ASCII.

#include <string>

#include "types/export.h"

namespace TypesDll {

enum class Folders : int {
  CommonAppData = 0,          // "COMMONAPPDATADIR" of the registry, aliases expanded
  UserAppData = 1,            // "USERAPPDATADIR" of the registry, aliases expanded
  Documents = 2,              // the user's documents folder
  CommonSupport = 3,          // CommonAppData\Support
  UserSupport = 4,            // UserAppData\Support
  CommonClassifications = 5,  // CommonSupport\Classifications
  UserClassifications = 6,    // UserSupport\Classifications
  CommonOli = 7,              // CommonAppData\Oli
};

// The folder functions. The path value File offers them as its own static members by deriving
// from this class, so callers write File::folderA and so on.
class TYPESDLL_API ProgramFolders {
public:
  // The name of the program's temporary folder below the per-user program folder; empty until the
  // host sets it.
  static std::string _tempFolderName;

  // Fills the folder tables from the registry once per process; later calls return at once.
  // Later changes of the registry root or values do not reach the tables.
  static void initalize_folders();
  // The folder joined with the subpath; an empty subpath gives the folder with a trailing '\'.
  static std::string folderA(const Folders& folder, const std::string& subPath);
  static std::wstring folderW(const Folders& folder, const std::wstring& subPath);
  // Expands an alias at the very start of the path ("${DOCUMENTSDIR}\x") and makes the path end
  // with '\'. True when the path held a '}'; an unknown "${...}" alias expands to nothing.
  static bool decodeFolderAlias(std::string& path);
  static bool decodeFolderAlias(std::wstring& path);

  // Platform folders, without a trailing '\'.
  static std::string getCommonAppDataDir();
  static std::wstring getCommonAppDataDirW();
  static std::string getUserAppDataDir();
  static std::wstring getUserAppDataDirW();
  static std::string getDocumentsDir();
  static std::wstring getDocumentsDirW();
  // The platform's temporary folder with a trailing '\'; empty when longer than 260 characters.
  static std::string getLocalTempDir();
  // The temporary folder as the standard library finds it.
  static std::string getUserTempDir();
  // The per-user program folder «...\morvik\TessaroQV2025_SE\».
  static std::string getProgramUserDir();
  // The per-user program folder with _tempFolderName and a trailing '\' appended.
  static std::string getProgramUserTempDir();

  // The "Path" recorded for the executable (null: this program's) under the registry's
  // application paths of the local machine; empty when there is none.
  static std::string getExeDir(const char* executableName);
  static std::wstring getExeDirW(const wchar_t* executableName);
};

}  // namespace TypesDll

#endif

#ifndef TYPES_FILES_PATH_H
#define TYPES_FILES_PATH_H

// File is the library's path value: a standard 8-bit string (ANSI or UTF-8) that holds a path with
// '\' as its only separator, with members that edit it, plus static functions that answer
// questions about paths and work on the files and folders they name, for 8-bit and wide text.
// Nothing here throws; failures are answered by the result (false, 0, an empty text).

#include <compare>
#include <cstddef>
#include <cstdio>
#include <functional>
#include <string>
#include <type_traits>

#include "types/export.h"
#include "types/files/folders.h"

namespace TypesDll {

class TYPESDLL_API File : public std::string, public ProgramFolders {
public:
  // What get_exists_status answers.
  enum existsStatus : int {
    Exists = 0,
    FolderMissing = 1,  // neither the path nor the folder it lies in exists
    FileMissing = 2,    // the folder exists, the path does not
    RootMissing = 3,    // an absolute path whose drive or network share does not exist
  };

  // What enumerate_files reports (bit flags).
  enum eFiles : int {
    Folders = 1,
    Files = 2,
    FoldersAndFiles = 3,
  };

  using std::string::string;
  File() = default;
  File(const std::string& text) : std::string(text) {}
  File(std::string&& text) noexcept : std::string(std::move(text)) {}
  File& operator=(const std::string& text) {
    std::string::operator=(text);
    return *this;
  }
  File& operator=(std::string&& text) noexcept {
    std::string::operator=(std::move(text));
    return *this;
  }
  File& operator=(const char* text) {
    std::string::operator=(text);
    return *this;
  }

  // ---- Editing the value ----

  // Appends a name with exactly one '\' between it and the value; an empty value becomes the name.
  void append_folder_or_file_name(const File& name);
  // Puts a prefix in front with exactly one '\' between them; an empty value becomes the prefix.
  void insert_folder_or_file_name(const File& prefix);
  void add_slash_to_path();
  void insert_slash_to_path();
  void cut_last_slash_from_path();
  // Drops one trailing '\' and the last name; the '\' before it stays ("C:\a\b" gives "C:\a\").
  void cut_last_folder_or_file_name();
  const File& cut_extension();
  // Returns the text before the first '\' and keeps the rest; without '\' returns an empty value.
  File cut_root();

  // ---- Questions about the value ----

  bool has_root() const;
  bool is_first_char_a_slash() const;
  bool is_last_char_a_slash() const;
  // The text after the last '.' equals the argument, ignoring case.
  bool is_extension(const File& extension) const;
  File get_file_name();
  bool is_absolute_path() const;
  bool is_relative_path() const;
  bool is_network_path(bool includeOneDrive) const;
  // Equality ignoring case. The order agrees with it: the texts are ordered after lower-casing,
  // so an ordered container holds "C:\A" and "c:\a" as one key.
  bool operator==(const File& other) const;
  bool operator==(const std::string& other) const;
  bool operator==(const char* other) const { return *this == std::string(other ? other : ""); }
  bool operator!=(const File& other) const { return !(*this == other); }
  bool operator!=(const std::string& other) const { return !(*this == other); }
  bool operator!=(const char* other) const { return !(*this == other); }
  std::weak_ordering operator<=>(const File& other) const;
  std::weak_ordering operator<=>(const std::string& other) const;
  std::weak_ordering operator<=>(const char* other) const {
    return *this <=> std::string(other ? other : "");
  }

  // ---- Path text ----

  static std::string get_file_name(const std::string& path);
  static std::wstring get_file_name(const std::wstring& path);
  static std::string get_file_name_cut_extension(const std::string& path);
  static std::wstring get_file_name_cut_extension(const std::wstring& path);
  // Up to and including the last '\'; empty when there is none.
  static std::string get_file_path(const std::string& path);
  static std::wstring get_file_path(const std::wstring& path);
  static bool has_extension(const std::string& path);
  static bool has_extension(const std::wstring& path);
  // Without the dot; empty when the last '.' is the last character or lies in a folder name.
  static std::string get_extension(const std::string& path);
  static std::wstring get_extension(const std::wstring& path);
  static void cut_extension(std::string& path);
  static void cut_extension(std::wstring& path);
  static void add_slash_to_path(std::string& path);
  static void add_slash_to_path(std::wstring& path);
  static void cut_last_slash_from_path(std::string& path);
  static void cut_last_slash_from_path(std::wstring& path);
  static bool is_last_char_a_slash(const std::string& path);
  static bool is_last_char_a_slash(const std::wstring& path);
  // Absolute: contains ':' or starts with two backslashes.
  static bool is_absolute_path(const std::string& path);
  static bool is_absolute_path(const std::wstring& path);
  static bool is_relative_path(const std::string& path);
  static bool is_relative_path(const std::wstring& path);
  // "C:" for drive paths, "\\server\share" for network paths, else the text before the first '\'.
  static std::string get_root(const std::string& path);
  static std::wstring get_root(const std::wstring& path);
  // Shorter than 260 characters.
  static bool is_path_length_valid(const std::string& path);
  static bool is_path_length_valid(const std::wstring& path);
  static std::string to_lower(const std::string& path);
  static std::wstring to_lower(const std::wstring& path);
  // The path starts with the folder, ignoring case.
  static bool is_under_path(const std::string& path, const std::string& folder);
  static bool is_under_path(const std::wstring& path, const std::wstring& folder);
  // The folder (without a trailing '\') occurs anywhere in the path, ignoring case.
  static bool is_file_points_to(const std::string& folder, const std::string& path);
  static bool is_file_points_to(const std::wstring& folder, const std::wstring& path);

  // ---- Existence and location ----

  // An existing file or folder. 8-bit text is tried as ANSI first, then as UTF-8.
  static bool is_exists(const std::string& path);
  static bool is_exists(const std::wstring& path);
  static bool is_directory(const std::string& path);
  static bool is_directory(const std::wstring& path);
  static existsStatus get_exists_status(const std::string& path);
  static existsStatus get_exists_status(const std::wstring& path);
  // Network share paths, paths on a remote file system and, with the flag, paths in the
  // user's OneDrive folder.
  static bool is_file_on_network(const std::string& path, bool includeOneDrive);
  static bool is_file_on_network(const std::wstring& path, bool includeOneDrive);
  static bool is_network_path(const std::string& path, bool includeOneDrive);
  static bool is_network_path(const std::wstring& path, bool includeOneDrive);
  static bool is_file_on_one_drive(const std::string& path);
  static bool is_file_on_one_drive(const std::wstring& path);

  // ---- Loading and saving ----
  // A path in 8-bit text is opened as UTF-8 when it is valid UTF-8, else as ANSI.

  // Reads the whole file, or at most `limit` bytes when the limit is non-zero. `data` receives a
  // buffer of the bytes read plus a terminating 0, allocated with malloc and released by the
  // caller with free (null when the file cannot be opened); true when all requested bytes were read.
  static bool load_file(const std::string& path, unsigned char*& data, unsigned long long& size,
                        unsigned long long limit = 0);
  static bool load_file(const std::wstring& path, unsigned char*& data, unsigned long long& size,
                        unsigned long long limit = 0);
  // The bytes as text; empty on failure.
  static bool load_file(const std::string& path, std::string& text, unsigned long long limit = 0);
  static bool load_file(const std::wstring& path, std::string& text, unsigned long long limit = 0);
  // UTF-16LE contents as wide text, at most `limit` characters when non-zero; no byte-order mark
  // is recognised.
  static bool load_file(const std::string& path, std::wstring& text, unsigned long long limit = 0);
  static bool load_file(const std::wstring& path, std::wstring& text, unsigned long long limit = 0);

  // Creates or replaces the file with the bytes. With `overwrite` false an existing file is left
  // alone and the answer is false.
  static bool save_to_file(const std::string& path, const unsigned char* data,
                           unsigned long long size, bool overwrite);
  static bool save_to_file(const std::wstring& path, const unsigned char* data,
                           unsigned long long size, bool overwrite);
  static bool save_to_file(const std::string& path, const std::string& text, bool overwrite);
  static bool save_to_file(const std::wstring& path, const std::string& text, bool overwrite);
  // Wide text is written as UTF-16LE without a byte-order mark.
  static bool save_to_file(const std::string& path, const std::wstring& text, bool overwrite);
  static bool save_to_file(const std::wstring& path, const std::wstring& text, bool overwrite);

  // Adds the text to the end of the file, after a line feed when the file is not empty; a missing
  // file is created with the text. The size argument is not used.
  static bool append_to_file(const std::string& path, const std::string& text,
                             unsigned long long size = 0);

  // Opens a C stream; answers the C library's error number (0 on success, 14 for a null mode).
  static int open_file(std::FILE** stream, const std::string& path, const char* mode);

  // File contents through the process-wide file cache, read again only after the file changed.
  // The pointer belongs to the cache and stays valid until the file is loaded again after a change;
  // null for an empty or unreadable file.
  static const unsigned char* cached_load(const std::wstring& path, unsigned long long& size);
  static std::string cached_load(const std::wstring& path);
  // The same with the size as std::size_t, where that is another type than unsigned long long
  // (64-bit Linux); the size is left as it was when the result is null.
  template <class Size>
    requires(std::is_same_v<Size, std::size_t> && !std::is_same_v<Size, unsigned long long>)
  static const unsigned char* cached_load(const std::wstring& path, Size& size) {
    unsigned long long known = size;
    const unsigned char* data = cached_load(path, known);
    size = static_cast<Size>(known);
    return data;
  }

  // ---- Comparing and searching ----

  static bool compare_content(const std::string& a, const std::string& b);
  // Whether the regular expression (ECMAScript, case-sensitive) matches somewhere in the file's
  // text up to its first zero byte; at most `limit` bytes are read when non-zero.
  static bool is_contains(const std::string& path, const std::string& expression,
                          unsigned long long limit = 0);

  // ---- Versions, sizes, times and space ----

  // The fixed file version of a Windows executable or library ("1.2.3.4"); empty without one.
  static std::string get_version(const std::wstring& path);
  // False when some part of `second` is smaller than the part of `first` at the same position.
  static bool is_requested_version(const std::string& first, const std::string& second);
  static long long get_size(const std::string& path);
  static long long get_size(const std::wstring& path);
  // Seconds since 1970-01-01 UTC; 0 when the path does not exist.
  static long long get_last_modify(const std::string& path);
  static long long get_last_modify(const std::wstring& path);
  static bool is_newer(const std::string& a, const std::string& b);
  // Bytes free for the caller, total bytes and total free bytes of the volume of the path.
  static bool getFreeSpace(const std::string& path, unsigned long long& freeForCaller,
                           unsigned long long& total, unsigned long long& totalFree);

  // ---- Backups, deletion, renaming, copies ----

  // "plan.pro" gives "plan.pr$", "a.x" gives "a.x$"; a name without extension stays unchanged.
  static std::string makeBackupFileName(const std::string& path);
  static std::wstring makeBackupFileName(const std::wstring& path);
  // Renames an existing file to its backup name and returns that name; else returns the path.
  static std::string create_backup_file(const std::string& path);
  static std::wstring create_backup_file(const std::wstring& path);
  static bool delete_file(const std::string& path);
  static bool delete_file(const std::wstring& path);
  // Deletes the files below the pattern's folder (subfolders included) that match the pattern's
  // file name; folders remain. Answers the number deleted.
  static int delete_files(const std::string& pattern);
  static int delete_files(const std::wstring& pattern);
  static bool rename_file(const std::string& from, const std::string& to);
  static bool rename_file(const std::wstring& from, const std::wstring& to);
  // Renames, replacing an existing target. A target without folder lands in the source's folder,
  // a target without extension receives the source's; a missing target folder is created.
  static bool unix_rename_file(const std::string& source, const std::string& target);
  static bool unix_rename_file(const std::wstring& source, const std::wstring& target);
  // The last argument is not used.
  static bool copy_file_with_deadlock_check(const std::string& source, const std::string& target,
                                            bool failIfExists, int number = 0);
  // Gives everyone every access right to the file.
  static bool set_file_rights_allow_everyone_all(const std::string& path);

  // ---- Sets of files ----
  // A pattern is a folder and a file name whose name and extension may each be '*' ("C:\d\*.txt").

  // Calls the callback with the full path of every entry of the pattern's folder (and of its
  // subfolders when recursive) of the kind asked for that matches the pattern. A callback that
  // answers false ends the walk. Answers the number of entries for which it answered true.
  static int enumerate_files(const std::string& pattern,
                             std::function<bool(const std::string&)> callback, bool recursive,
                             eFiles kind);
  static int enumerate_files(const std::wstring& pattern,
                             std::function<bool(const std::wstring&)> callback, bool recursive,
                             eFiles kind);
  // Moves the matching files of the pattern's folder and its subfolders directly into the target
  // folder and tells the callback each new path. Answers the number moved.
  static int move_files(const std::string& pattern, const std::string& targetFolder,
                        std::function<void(const std::string&)> callback = nullptr);
  // Copies the matching files of the pattern's folder and its subfolders into the target folder,
  // keeping their subfolders. Answers the number copied.
  static int copy_files(const std::string& pattern, const std::string& targetFolder,
                        bool failIfExists);
  // When the name exists, replaces it by the first free "stem(n).extension"; the callback, when
  // set, sees each taken candidate and can stop the search by answering false.
  static bool create_unique_countered_name(
      std::string& name, std::function<bool(const std::string&)> callback = nullptr);
  static bool create_unique_countered_name(
      std::wstring& name, std::function<bool(const std::wstring&)> callback = nullptr);
  // True when a folder was created.
  static bool create_directory(const std::string& path);
  static bool create_directory(const std::wstring& path);
  // Creates every missing folder of the path.
  static bool create_directories(const std::string& path);
  static bool create_directories(const std::wstring& path);
};

}  // namespace TypesDll

#endif

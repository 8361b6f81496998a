/*
 * Implements File's path-text operations: members that edit or question the stored value, and
 * static 8-bit and wide overloads that forward to the shared character-generic helpers. Only
 * is_network_path reaches beyond the text, through the static network test. Equality and ordering
 * both compare lower-cased text, so the two always agree.
 */
#include "types/files/path.h"

#include "types/files/detail/path_text.h"

namespace TypesDll {

using namespace files_detail;

void File::append_folder_or_file_name(const File& name) {
  if (empty()) {
    assign(name);
    return;
  }
  // Joining "C:\a" and "b": neither side has a '\', so one is added, giving "C:\a\b". Joining
  // "C:\a\" and "\b": both have one, so the value's is dropped before appending, giving "C:\a\b"
  // rather than "C:\a\\b".
  const bool valueEnds = back() == '\\';
  // An empty name counts as not starting with '\', so "C:\a" joined with "" gives "C:\a\".
  const bool nameStarts = !name.empty() && name.front() == '\\';
  if (!valueEnds && !nameStarts) push_back('\\');
  if (valueEnds && nameStarts) pop_back();
  append(name);
}

void File::insert_folder_or_file_name(const File& prefix) {
  if (empty()) {
    assign(prefix);
    return;
  }
  const bool prefixEnds = !prefix.empty() && prefix.back() == '\\';
  // This mirrors the append logic: "a" prefixed by "C:" gives "C:\a", and "\a" prefixed by "C:\"
  // loses its own leading '\' first.
  const bool valueStarts = front() == '\\';
  if (!prefixEnds && !valueStarts) insert(begin(), '\\');
  if (prefixEnds && valueStarts) erase(begin());
  insert(0, prefix);
}

void File::add_slash_to_path() { addSlash<char>(*this); }

void File::insert_slash_to_path() {
  // Only a missing leading '\' is added, so repeated calls never stack them; an empty value
  // becomes "\".
  if (empty() || front() != '\\') insert(begin(), '\\');
}

void File::cut_last_slash_from_path() { cutLastSlash<char>(*this); }

void File::cut_last_folder_or_file_name() {
  // The trailing '\' goes first so that "C:\a\b\" loses "b" rather than nothing: it becomes
  // "C:\a\b", then everything after the '\' at index 4 is erased, giving "C:\a\". A value without
  // any '\' keeps its name.
  cutLastSlash<char>(*this);
  const std::size_t slash = rfind('\\');
  if (slash != npos) erase(slash + 1);
}

const File& File::cut_extension() {
  cutExtension<char>(*this);
  return *this;
}

File File::cut_root() {
  // For "C:\a\b" the '\' at index 2 splits it: "C:" is returned and the value becomes "a\b". A
  // leading '\' gives an empty root and removes only that '\'.
  const std::size_t slash = find('\\');
  if (slash == npos) return File();
  File rootPart(substr(0, slash));
  erase(0, slash + 1);
  return rootPart;
}

// Any '\' anywhere counts, so a relative "a\b" also has a root.
bool File::has_root() const { return find('\\') != npos; }

bool File::is_first_char_a_slash() const { return !empty() && front() == '\\'; }

bool File::is_last_char_a_slash() const { return lastIsSlash<char>(*this); }

bool File::is_extension(const File& ext) const {
  // The last '.' is searched in the whole value, so when the file name has no dot, a dot in a
  // folder name is taken. Without any dot only an empty argument matches.
  const std::size_t dot = rfind('.');
  if (dot == npos) return ext.empty();
  return lower<char>(substr(dot + 1)) == lower<char>(ext);
}

File File::get_file_name() { return File(fileName<char>(*this)); }

bool File::is_absolute_path() const { return isAbsolute<char>(*this); }

bool File::is_relative_path() const { return !is_absolute_path(); }

bool File::is_network_path(bool includeOneDrive) const {
  // The value is passed as plain 8-bit text to the static network test.
  return is_file_on_network(static_cast<const std::string&>(*this), includeOneDrive);
}

// Equality is derived from the ordering so the two can never disagree for ordered containers.
bool File::operator==(const File& other) const { return (*this <=> other) == 0; }

bool File::operator==(const std::string& other) const { return (*this <=> other) == 0; }

std::weak_ordering File::operator<=>(const File& other) const {
  // The cast selects the std::string overload; comparing two File values directly would call this
  // function again without end.
  return *this <=> static_cast<const std::string&>(other);
}

std::weak_ordering File::operator<=>(const std::string& other) const {
  return compareLowered<char>(*this, other);
}

std::string File::get_file_name(const std::string& path) { return fileName(path); }
std::wstring File::get_file_name(const std::wstring& path) { return fileName(path); }

std::string File::get_file_name_cut_extension(const std::string& path) {
  std::string name = fileName(path);
  cutExtension(name);
  return name;
}

std::wstring File::get_file_name_cut_extension(const std::wstring& path) {
  std::wstring name = fileName(path);
  cutExtension(name);
  return name;
}

std::string File::get_file_path(const std::string& path) { return folderPart(path); }
std::wstring File::get_file_path(const std::wstring& path) { return folderPart(path); }

bool File::has_extension(const std::string& path) { return hasExtension(path); }
bool File::has_extension(const std::wstring& path) { return hasExtension(path); }

std::string File::get_extension(const std::string& path) { return extension(path); }
std::wstring File::get_extension(const std::wstring& path) { return extension(path); }

void File::cut_extension(std::string& path) { cutExtension(path); }
void File::cut_extension(std::wstring& path) { cutExtension(path); }

void File::add_slash_to_path(std::string& path) { addSlash(path); }
void File::add_slash_to_path(std::wstring& path) { addSlash(path); }

void File::cut_last_slash_from_path(std::string& path) { cutLastSlash(path); }
void File::cut_last_slash_from_path(std::wstring& path) { cutLastSlash(path); }

bool File::is_last_char_a_slash(const std::string& path) { return lastIsSlash(path); }
bool File::is_last_char_a_slash(const std::wstring& path) { return lastIsSlash(path); }

bool File::is_absolute_path(const std::string& path) { return isAbsolute(path); }
bool File::is_absolute_path(const std::wstring& path) { return isAbsolute(path); }

bool File::is_relative_path(const std::string& path) { return !isAbsolute(path); }
bool File::is_relative_path(const std::wstring& path) { return !isAbsolute(path); }

std::string File::get_root(const std::string& path) { return root(path); }
std::wstring File::get_root(const std::wstring& path) { return root(path); }

// The limit counts code units, so a UTF-8 path with multibyte characters reaches it with fewer
// than 260 characters.
bool File::is_path_length_valid(const std::string& path) { return path.size() < 260; }
bool File::is_path_length_valid(const std::wstring& path) { return path.size() < 260; }

std::string File::to_lower(const std::string& path) { return lower(path); }
std::wstring File::to_lower(const std::wstring& path) { return lower(path); }

bool File::is_under_path(const std::string& path, const std::string& folder) {
  // This is a plain prefix test with no separator check, so "C:\data2\x" counts as under
  // "C:\data".
  return lower(path).starts_with(lower(folder));
}

bool File::is_under_path(const std::wstring& path, const std::wstring& folder) {
  return lower(path).starts_with(lower(folder));
}

bool File::is_file_points_to(const std::string& folder, const std::string& path) {
  return pointsTo(folder, path);
}

bool File::is_file_points_to(const std::wstring& folder, const std::wstring& path) {
  return pointsTo(folder, path);
}

}  // namespace TypesDll

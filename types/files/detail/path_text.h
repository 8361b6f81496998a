/*
 * Template helpers for path text in char or wide width, with '\' as the only separator, a '.'
 * after the last '\' as the start of the extension, and any ':' or a leading "\\" as the mark of
 * an absolute path. Each function works on the text alone and never touches the file system.
 * Case-insensitive work goes through String::to_lower and lowerByte.
 */
#ifndef TYPES_FILES_DETAIL_PATH_TEXT_H
#define TYPES_FILES_DETAIL_PATH_TEXT_H

// The text rules of paths, written once for both widths.

#include <algorithm>
#include <compare>
#include <string>
#include <string_view>
#include <type_traits>

#include "types/core/detail/lower_byte.h"
#include "types/core/string_edit.h"

namespace TypesDll::files_detail {

template <typename C>
using Text = std::basic_string<C>;

template <typename C>
constexpr C kSlash = static_cast<C>('\\');

template <typename C>
std::size_t lastSlash(const Text<C>& path) {
  return path.rfind(kSlash<C>);
}

// Position of the '.' that starts the extension: the last '.', when it comes after the last '\'.
template <typename C>
std::size_t extensionDot(const Text<C>& path) {
  const std::size_t dot = path.rfind(static_cast<C>('.'));
  if (dot == Text<C>::npos) return dot;
  const std::size_t slash = lastSlash(path);
  // A '.' before the last '\' belongs to a folder name, so "a.b\c" has no extension.
  if (slash != Text<C>::npos && slash > dot) return Text<C>::npos;
  return dot;
}

template <typename C>
Text<C> fileName(const Text<C>& path) {
  const std::size_t slash = lastSlash(path);
  return slash == Text<C>::npos ? path : path.substr(slash + 1);
}

template <typename C>
Text<C> folderPart(const Text<C>& path) {
  const std::size_t slash = lastSlash(path);
  // The folder part keeps its trailing '\': "a\b.txt" gives "a\", and a bare name gives empty
  // text.
  return slash == Text<C>::npos ? Text<C>() : path.substr(0, slash + 1);
}

template <typename C>
bool hasExtension(const Text<C>& path) {
  const std::size_t dot = extensionDot(path);
  // A trailing '.' does not count, so "a." has no extension, though cutExtension still removes
  // that '.'.
  return dot != Text<C>::npos && dot + 1 < path.size();
}

template <typename C>
Text<C> extension(const Text<C>& path) {
  return hasExtension(path) ? path.substr(extensionDot(path) + 1) : Text<C>();
}

template <typename C>
void cutExtension(Text<C>& path) {
  const std::size_t dot = extensionDot(path);
  if (dot != Text<C>::npos) path.erase(dot);
}

template <typename C>
bool lastIsSlash(const Text<C>& path) {
  return !path.empty() && path.back() == kSlash<C>;
}

template <typename C>
void addSlash(Text<C>& path) {
  if (!lastIsSlash(path)) path.push_back(kSlash<C>);
}

template <typename C>
void cutLastSlash(Text<C>& path) {
  if (lastIsSlash(path)) path.pop_back();
}

template <typename C>
bool isAbsolute(const Text<C>& path) {
  return path.find(static_cast<C>(':')) != Text<C>::npos ||
         (path.size() >= 2 && path[0] == kSlash<C> && path[1] == kSlash<C>);
}

template <typename C>
Text<C> root(const Text<C>& path) {
  const std::size_t colon = path.find(static_cast<C>(':'));
  // A drive root keeps its colon: "C:\x" gives "C:".
  if (colon != Text<C>::npos) return path.substr(0, colon + 1);
  // "\\server\share\x" gives "\\server\share"; when no '\' follows the share name, the root is
  // empty text.
  if (path.size() >= 2 && path[0] == kSlash<C> && path[1] == kSlash<C>) {
    const std::size_t serverEnd = path.find(kSlash<C>, 2);
    if (serverEnd == Text<C>::npos) return Text<C>();
    const std::size_t shareEnd = path.find(kSlash<C>, serverEnd + 1);
    if (shareEnd == Text<C>::npos) return Text<C>();
    return path.substr(0, shareEnd);
  }
  // Otherwise the root is the text before the first '\', so "a\b" gives "a", or empty text when
  // there is no '\'.
  const std::size_t slash = path.find(kSlash<C>);
  return slash == Text<C>::npos ? Text<C>() : path.substr(0, slash);
}

template <typename C>
Text<C> lower(const Text<C>& text) {
  return String::to_lower(text);
}

// The order of the two texts after lower-casing them as `lower` does, without copying them.
template <typename C>
std::weak_ordering compareLowered(std::basic_string_view<C> a, std::basic_string_view<C> b) {
  const std::size_t common = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < common; ++i) {
    const C x = String::detail::lowerByte(a[i]);
    const C y = String::detail::lowerByte(b[i]);
    if (x != y) {
      using Unit = std::make_unsigned_t<C>;
      // Characters compare as unsigned, so bytes above 0x7F order after ASCII.
      return static_cast<Unit>(x) < static_cast<Unit>(y) ? std::weak_ordering::less
                                                          : std::weak_ordering::greater;
    }
  }
  // When one text is a prefix of the other, the shorter comes first: "ab" orders before "ABC".
  return a.size() <=> b.size();
}

template <typename C>
bool pointsTo(Text<C> folder, Text<C> path) {
  if (folder.empty() || path.empty()) return false;
  folder = lower(folder);
  path = lower(path);
  cutLastSlash(folder);
  cutLastSlash(path);
  // True when the lowered folder, without its trailing '\', occurs anywhere in the lowered path.
  return path.find(folder) != Text<C>::npos;
}

// A file name split at its last '.': the stem before it and the extension after it.
template <typename C>
void splitName(const Text<C>& name, Text<C>& stem, Text<C>& ext) {
  // Unlike extensionDot this ignores '\', so it suits a bare name: "a.tar.gz" gives "a.tar" and
  // "gz".
  const std::size_t dot = name.rfind(static_cast<C>('.'));
  if (dot == Text<C>::npos) {
    stem = name;
    ext.clear();
  } else {
    stem = name.substr(0, dot);
    ext = name.substr(dot + 1);
  }
}

template <typename C>
Text<C> widen(const char* ascii) {
  Text<C> out;
  // Each char is cast unchanged, so only ASCII text keeps its meaning in the wide form.
  for (; *ascii; ++ascii) out.push_back(static_cast<C>(*ascii));
  return out;
}

}  // namespace TypesDll::files_detail

#endif

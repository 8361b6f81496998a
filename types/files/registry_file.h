#ifndef TYPES_FILES_REGISTRY_FILE_H
#define TYPES_FILES_REGISTRY_FILE_H

// Registration files: the text form ("Windows Registry Editor Version 5.00") in which a tree of
// registry keys and values is written out and read back, so that an installation's settings can
// be moved between machines and edited by hand. Files are written as UTF-16LE with a byte-order
// mark and CRLF line ends; reading also accepts UTF-8 and ANSI files and the older "REGEDIT4"
// header.

#include <string>
#include <vector>

#include "types/base/windows_names.h"
#include "types/export.h"
#include "types/files/registry_values.h"

namespace TypesDll::Registry {

// One "[key]" section: the key's full path beginning with a root name, and its values in order.
struct TYPESDLL_API RegFileSection {
  struct Entry {
    TypedValue value;
    bool remove = false;  // "name"=- deletes the value
  };
  std::wstring path;
  bool remove = false;  // "[-path]" deletes the key with everything below it
  std::vector<Entry> entries;
};

// The text of a registration file (without byte-order mark).
TYPESDLL_API std::wstring FormatRegFile(const std::vector<RegFileSection>& sections);
// Reads the text of a registration file; false with a reason naming the line when it is not one.
TYPESDLL_API bool ParseRegFile(const std::wstring& text, std::vector<RegFileSection>& sections,
                               std::string* error = nullptr);

// The key and everything below it as registration-file bytes (UTF-16LE with byte-order mark).
// False when the key cannot be read.
TYPESDLL_API bool ExportRegFile(HKEY__* root, const std::wstring& subKey, std::string& fileBytes,
                                std::string* error = nullptr);
// Applies a registration file's sections in order. False, with the reason, at the first section or
// value that cannot be read or stored; what came before it stays applied.
TYPESDLL_API bool ImportRegFile(const std::string& fileBytes, std::string* error = nullptr);

}  // namespace TypesDll::Registry

#endif

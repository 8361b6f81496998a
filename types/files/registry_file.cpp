/*
 * Converts registry subtrees to and from the text of registration files. Export walks a key depth
 * first with collect, which builds one RegFileSection per key in preorder. FormatRegFile renders
 * the sections, and the result is stored as UTF-16LE with a byte order mark. Import picks the text
 * encoding from the byte order mark, parses every line into sections, and applies the sections in
 * file order. A delete section removes a tree; any other section creates its key and then writes
 * or removes its values. Import stops at the first section that fails, and changes made before it
 * remain.
 */
#include "types/files/registry_file.h"

#include <cstdint>
#include <functional>

#include "types/core/convert.h"
#include "types/core/utf16le.h"

namespace TypesDll::Registry {

namespace {

constexpr wchar_t kHeader[] = L"Windows Registry Editor Version 5.00";
constexpr wchar_t kOldHeader[] = L"REGEDIT4";
constexpr wchar_t kLineEnd[] = L"\r\n";
// Hex data lines are wrapped before they pass this width, as registry editors write them.
constexpr std::size_t kLineWidth = 80;

// Only backslash and quote are escaped, so a text containing line breaks cannot be written this
// way; isPlainString rejects such text.
std::wstring quoted(const std::wstring& text) {
  std::wstring out = L"\"";
  for (const wchar_t c : text) {
    if (c == L'\\' || c == L'"') out += L'\\';
    out += c;
  }
  return out + L'"';
}

// A string value that can be written between quotes: whole UTF-16 units, one terminating zero at
// the end and none before it, and no line break.
bool isPlainString(const TypedValue& value, std::wstring& text) {
  // Needs REG_SZ with an even byte count of at least two, so that the data decodes to whole UTF-16
  // units.
  if (value.type != REG_SZ || value.data.size() < 2 || value.data.size() % 2 != 0) return false;
  text = Convert::UTF16LEToWide(value.data);  // at least one character
  if (text.back() != L'\0') return false;
  text.pop_back();
  // The explicit length of three keeps the embedded zero in the set. Any zero, CR or LF forces the
  // hex(1) form.
  return text.find_first_of(std::wstring(L"\0\r\n", 3)) == std::wstring::npos;
}

// Wraps after a comma once the line reaches 76 characters, counting from the prefix. Example: with
// the 8-character prefix "\"a\"=hex:" and 3 characters per byte, the first break comes after 23
// bytes (77 characters), then a backslash.
std::wstring hexData(const std::wstring& prefix, const std::string& bytes) {
  static const wchar_t digits[] = L"0123456789abcdef";
  std::wstring out = prefix;
  std::size_t lineStart = 0;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const auto byte = static_cast<unsigned char>(bytes[i]);
    out += digits[byte >> 4];
    out += digits[byte & 0xF];
    if (i + 1 < bytes.size()) {
      out += L',';
      if (out.size() - lineStart >= kLineWidth - 4) {
        out += L"\\\r\n  ";
        // The two indent spaces count toward the new line's width.
        lineStart = out.size() - 2;
      }
    }
  }
  return out;
}

std::wstring formatValue(const TypedValue& value) {
  std::wstring line = value.name.empty() ? L"@" : quoted(value.name);
  line += L'=';
  std::wstring text;
  if (isPlainString(value, text)) return line + quoted(text);
  if (value.type == REG_DWORD && value.data.size() == 4) {
    std::uint32_t number = 0;
    // The four bytes are assembled little-endian, so 01 00 00 00 becomes 1, written as "00000001".
    for (int i = 3; i >= 0; --i) number = (number << 8) | static_cast<unsigned char>(value.data[static_cast<std::size_t>(i)]);
    wchar_t digits[9];
    std::swprintf(digits, 9, L"%08x", number);
    return line + L"dword:" + digits;
  }
  if (value.type == REG_BINARY) return hexData(line + L"hex:", value.data);
  // All other data goes here, including a REG_DWORD whose size is not 4 and a REG_SZ that is not
  // plain. Both are written as "hex(type):" with the type number in hex.
  wchar_t type[16];
  std::swprintf(type, 16, L"hex(%lx):", value.type);
  return hexData(line + type, value.data);
}

// Only spaces and tabs are trimmed; text that is all blank becomes empty.
std::wstring trimmed(std::wstring_view text) {
  const std::size_t first = text.find_first_not_of(L" \t");
  if (first == std::wstring_view::npos) return {};
  const std::size_t last = text.find_last_not_of(L" \t");
  return std::wstring(text.substr(first, last - first + 1));
}

// How a quoted text reads a backslash before 'n' or 'r': string data written by other registry
// tools carries a line feed and a carriage return that way; names keep both characters.
enum class LineBreakEscapes { Read, Keep };

// Reads a quoted text starting at `pos`, which is on its opening quote; `pos` ends after the
// closing one.
bool readQuoted(const std::wstring& line, std::size_t& pos, std::wstring& out,
                LineBreakEscapes lineBreaks) {
  // An unknown escape is kept as written, backslash included. A text with no closing quote fails.
  out.clear();
  for (++pos; pos < line.size(); ++pos) {
    const wchar_t c = line[pos];
    if (c == L'"') {
      ++pos;
      return true;
    }
    const wchar_t next = pos + 1 < line.size() ? line[pos + 1] : L'\0';
    if (c == L'\\' && (next == L'\\' || next == L'"')) {
      out += next;
      ++pos;
    } else if (c == L'\\' && lineBreaks == LineBreakEscapes::Read && (next == L'n' || next == L'r')) {
      out += next == L'n' ? L'\n' : L'\r';
      ++pos;
    } else {
      out += c;
    }
  }
  return false;
}

int hexDigit(wchar_t c) {
  if (c >= L'0' && c <= L'9') return c - L'0';
  if (c >= L'a' && c <= L'f') return c - L'a' + 10;
  if (c >= L'A' && c <= L'F') return c - L'A' + 10;
  return -1;
}

// At most 16 digits fit in 64 bits without overflow; the limit is checked afterwards. There is no
// sign or "0x" prefix.
bool readHexNumber(std::wstring_view text, unsigned long long limit, unsigned long long& number) {
  if (text.empty() || text.size() > 16) return false;
  number = 0;
  for (const wchar_t c : text) {
    const int digit = hexDigit(c);
    if (digit < 0) return false;
    number = number * 16 + static_cast<unsigned long long>(digit);
  }
  return number <= limit;
}

// Blank text gives zero bytes. An empty token fails, so "01,,02" and a trailing comma are
// rejected, while "01, 02" reads as two bytes.
bool readHexBytes(std::wstring_view text, std::string& bytes) {
  bytes.clear();
  std::wstring token;
  const auto flush = [&bytes, &token]() {
    const std::wstring t = trimmed(token);
    token.clear();
    unsigned long long byte = 0;
    if (!readHexNumber(t, 0xFF, byte)) return false;
    bytes.push_back(static_cast<char>(byte));
    return true;
  };
  if (trimmed(text).empty()) return true;
  for (const wchar_t c : text) {
    if (c == L',') {
      if (!flush()) return false;
    } else {
      token += c;
    }
  }
  return flush();
}

// Reads the data after '=' of a value line.
bool readData(const std::wstring& data, RegFileSection::Entry& entry, std::string& reason) {
  TypedValue& value = entry.value;
  // A removal entry keeps only its name; its type and data are never used.
  if (data == L"-") {
    entry.remove = true;
    return true;
  }
  if (!data.empty() && data[0] == L'"') {
    std::size_t pos = 0;
    std::wstring text;
    // Anything but blanks after the closing quote makes the string data malformed.
    if (!readQuoted(data, pos, text, LineBreakEscapes::Read) || !trimmed(std::wstring_view(data).substr(pos)).empty()) {
      reason = "malformed string data";
      return false;
    }
    value.type = REG_SZ;
    value.data = Convert::WideToUTF16LE(text);
    // A UTF-16 terminating zero is appended, so a later export of this value passes isPlainString
    // again.
    value.data.append(2, '\0');
    return true;
  }
  if (data.rfind(L"dword:", 0) == 0) {
    unsigned long long number = 0;
    // The 32-bit value is stored little-endian, the same layout that formatValue reads back.
    if (!readHexNumber(trimmed(std::wstring_view(data).substr(6)), 0xFFFFFFFFull, number)) {
      reason = "malformed dword data";
      return false;
    }
    value.type = REG_DWORD;
    value.data.clear();
    for (int i = 0; i < 4; ++i) value.data.push_back(static_cast<char>((number >> (8 * i)) & 0xFF));
    return true;
  }
  std::size_t bytesStart = 0;
  if (data.rfind(L"hex:", 0) == 0) {
    value.type = REG_BINARY;
    bytesStart = 4;
  } else if (data.rfind(L"hex(", 0) == 0) {
    // The type number is hex, so "hex(b):" reads as type 11.
    const std::size_t close = data.find(L"):", 4);
    unsigned long long type = 0;
    if (close == std::wstring::npos || !readHexNumber(std::wstring_view(data).substr(4, close - 4), 0xFFFFFFFFull, type)) {
      reason = "malformed hex type";
      return false;
    }
    value.type = static_cast<unsigned long>(type);
    bytesStart = close + 2;
  } else {
    reason = "unknown data form";
    return false;
  }
  if (!readHexBytes(std::wstring_view(data).substr(bytesStart), value.data)) {
    reason = "malformed hex bytes";
    return false;
  }
  return true;
}

// CRLF, a lone CR and a lone LF each end a line. Blank lines are kept so that line numbers in
// errors match the file. A last line without a break is kept unless it is empty.
std::vector<std::wstring> splitLines(const std::wstring& text) {
  std::vector<std::wstring> lines;
  std::wstring line;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == L'\r' && i + 1 < text.size() && text[i + 1] == L'\n') continue;
    if (text[i] == L'\n' || text[i] == L'\r') {
      lines.push_back(std::move(line));
      line.clear();
    } else {
      line += text[i];
    }
  }
  if (!line.empty()) lines.push_back(std::move(line));
  return lines;
}

void setError(std::string* error, const std::string& text) {
  if (error != nullptr) *error = text;
}

// Splits "HKEY_...\rest" into the root and the subkey path.
bool splitRoot(const std::wstring& path, HKEY& root, std::wstring& subKey) {
  // Without a backslash the whole path is the root name and the subkey is empty. An unknown root
  // name fails.
  const std::size_t slash = path.find(L'\\');
  root = RootFromName(path.substr(0, slash));
  subKey = slash == std::wstring::npos ? std::wstring() : path.substr(slash + 1);
  return root != nullptr;
}

// An empty part adds nothing: a whole root is exported as "[HKEY_...]", not "[HKEY_...\]".
std::wstring joinPath(const std::wstring& base, const std::wstring& name) {
  if (name.empty()) return base;
  return base.empty() ? name : base + L'\\' + name;
}

// Every key becomes a section, even one with no values, and the values become non-removal entries.
// `subKey` is relative to `root`, while `fullPath` carries the root name for the header line. A
// failure anywhere in the tree fails the whole walk.
bool collect(HKEY root, const std::wstring& subKey, const std::wstring& fullPath,
             std::vector<RegFileSection>& sections) {
  std::vector<std::wstring> subKeys;
  std::vector<TypedValue> values;
  if (!ListKey(root, subKey, subKeys, values)) return false;
  RegFileSection section;
  section.path = fullPath;
  for (TypedValue& value : values) section.entries.push_back({std::move(value), false});
  sections.push_back(std::move(section));
  for (const std::wstring& name : subKeys) {
    if (!collect(root, joinPath(subKey, name), fullPath + L'\\' + name, sections)) return false;
  }
  return true;
}

// FF FE means UTF-16LE and EF BB BF means UTF-8; text with neither mark is also read as UTF-8.
std::wstring decodeFile(const std::string& bytes) {
  if (bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
      static_cast<unsigned char>(bytes[1]) == 0xFE) {
    return Convert::UTF16LEToWide(bytes.substr(2));
  }
  if (bytes.size() >= 3 && bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) {
    return Convert::UTF8ToUTF16(bytes.substr(3));
  }
  return Convert::UTF8ToUTF16(bytes);
}

}  // namespace

std::wstring FormatRegFile(const std::vector<RegFileSection>& sections) {
  // The header is followed by one blank line, and each section is also followed by one.
  std::wstring text = std::wstring(kHeader) + kLineEnd + kLineEnd;
  for (const RegFileSection& section : sections) {
    text += section.remove ? L"[-" : L"[";
    text += section.path + L']' + kLineEnd;
    for (const RegFileSection::Entry& entry : section.entries) {
      if (entry.remove) {
        text += (entry.value.name.empty() ? L"@" : quoted(entry.value.name)) + L"=-";
      } else {
        text += formatValue(entry.value);
      }
      text += kLineEnd;
    }
    text += kLineEnd;
  }
  return text;
}

bool ParseRegFile(const std::wstring& text, std::vector<RegFileSection>& sections,
                  std::string* error) {
  // Blank lines before the header are skipped. The header must match one of the two forms exactly
  // after trimming.
  sections.clear();
  const std::vector<std::wstring> lines = splitLines(text);
  std::size_t index = 0;
  while (index < lines.size() && trimmed(lines[index]).empty()) ++index;
  if (index == lines.size() ||
      (trimmed(lines[index]) != kHeader && trimmed(lines[index]) != kOldHeader)) {
    setError(error, "not a registration file: the first line is not its header");
    return false;
  }
  for (++index; index < lines.size(); ++index) {
    const std::size_t lineNumber = index + 1;
    const auto fail = [error, lineNumber](const std::string& reason) {
      setError(error, "line " + std::to_string(lineNumber) + ": " + reason);
      return false;
    };
    std::wstring line = trimmed(lines[index]);
    if (line.empty() || line[0] == L';') continue;
    if (line[0] == L'[') {
      // Using the last ']' lets a key name contain ']'. "[]" fails here; "[-]" gets an empty path,
      // which fails the root check.
      const std::size_t close = line.rfind(L']');
      if (close == std::wstring::npos || close < 2) return fail("malformed key line");
      RegFileSection section;
      section.remove = line[1] == L'-';
      section.path = line.substr(section.remove ? 2 : 1, close - (section.remove ? 2 : 1));
      HKEY root = nullptr;
      std::wstring subKey;
      // Each path is checked here, so that import can split it without checking again.
      if (!splitRoot(section.path, root, subKey)) return fail("the key path does not start with a root key name");
      sections.push_back(std::move(section));
      continue;
    }
    if (line[0] != L'"' && line[0] != L'@') return fail("expected a key or a value");
    // A value directly after a delete section has nowhere to go and is rejected.
    if (sections.empty() || sections.back().remove) return fail("a value outside a key section");
    RegFileSection::Entry entry;
    std::size_t pos = 0;
    if (line[0] == L'@') {
      pos = 1;
    } else if (!readQuoted(line, pos, entry.value.name, LineBreakEscapes::Keep)) {
      return fail("malformed value name");
    }
    while (pos < line.size() && (line[pos] == L' ' || line[pos] == L'\t')) ++pos;
    if (pos >= line.size() || line[pos] != L'=') return fail("expected '=' after the value name");
    std::wstring data = trimmed(std::wstring_view(line).substr(pos + 1));
    // Hex data may go on over lines that end with '\'.
    while (!data.empty() && data.back() == L'\\' && data.rfind(L"hex", 0) == 0) {
      data.pop_back();
      if (++index >= lines.size()) return fail("hex data breaks off at the end of the file");
      data += trimmed(lines[index]);
    }
    std::string reason;
    if (!readData(data, entry, reason)) return fail(reason);
    sections.back().entries.push_back(std::move(entry));
  }
  return true;
}

bool ExportRegFile(HKEY__* root, const std::wstring& subKey, std::string& fileBytes,
                   std::string* error) {
  const std::wstring rootName = RootName(root);
  if (rootName.empty()) {
    setError(error, "not a root key");
    return false;
  }
  // Trailing backslashes are dropped, so "Software\" exports as "HKEY_...\Software". An empty
  // subkey exports the whole root.
  std::wstring path = subKey;
  while (!path.empty() && path.back() == L'\\') path.pop_back();
  std::vector<RegFileSection> sections;
  if (!collect(root, path, joinPath(rootName, path), sections)) {
    setError(error, "the key cannot be read");
    return false;
  }
  // The byte order mark makes decodeFile read the result back as UTF-16LE.
  fileBytes = "\xFF\xFE" + Convert::WideToUTF16LE(FormatRegFile(sections));
  return true;
}

bool ImportRegFile(const std::string& fileBytes, std::string* error) {
  std::vector<RegFileSection> sections;
  if (!ParseRegFile(decodeFile(fileBytes), sections, error)) return false;
  for (const RegFileSection& section : sections) {
    HKEY root = nullptr;
    std::wstring subKey;
    // The result is ignored because ParseRegFile has already accepted every section's root.
    splitRoot(section.path, root, subKey);
    const std::string where = Convert::UTF16ToUTF8(section.path);
    if (section.remove) {
      if (subKey.empty()) {
        setError(error, "a root key cannot be deleted: " + where);
        return false;
      }
      // A key that does not exist counts as deleted.
      if (KeyExists(root, subKey) && !RemoveTree(root, subKey)) {
        setError(error, "cannot delete " + where);
        return false;
      }
      continue;
    }
    if (!CreateKey(root, subKey)) {
      setError(error, "cannot create " + where);
      return false;
    }
    for (const RegFileSection::Entry& entry : section.entries) {
      TypedValue existing;
      // Removing a value that does not exist counts as done. Writing replaces any existing value
      // of the same name.
      const bool ok = entry.remove
                          ? !ReadTypedValue(root, subKey, entry.value.name, existing) ||
                                RemoveValue(root, subKey, entry.value.name)
                          : WriteTypedValue(root, subKey, entry.value);
      if (!ok) {
        setError(error, "cannot store a value of " + where);
        return false;
      }
    }
  }
  return true;
}

}  // namespace TypesDll::Registry

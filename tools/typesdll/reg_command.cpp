// `typesdll reg`: looks at and sets up the registry store that the library uses on this machine,
// in the manner of the registry console tool: query, add and delete keys and values, and export
// and import key trees as registration files to move an installation's settings between machines.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <memory>
#include <sstream>

#include <nlohmann/json.hpp>

#include "commands.h"
#include "text_output.h"
#include "types/typesdll.h"

namespace typesdll_tool {
namespace {

using namespace TypesDll;
using Registry::TypedValue;

// Appended to every argument error and shown as the subcommand footer.
constexpr char kUsage[] =
    "usage:\n"
    "  typesdll reg query KEY [/v NAME | /ve] [/s] [--json]\n"
    "  typesdll reg add KEY [/v NAME | /ve] [/t TYPE] [/d DATA] [/f]\n"
    "  typesdll reg delete KEY [/v NAME | /ve] [/f]\n"
    "  typesdll reg export KEY FILE [/y]\n"
    "  typesdll reg import FILE\n"
    "KEY is ROOT\\path with ROOT one of HKLM, HKCU, HKCR, HKU (or their full names);\n"
    "TYPE is REG_SZ (default), REG_EXPAND_SZ, REG_MULTI_SZ, REG_DWORD, REG_QWORD, REG_BINARY or REG_NONE;\n"
    "REG_MULTI_SZ data separates its strings with \\0, REG_BINARY data is hexadecimal digits.\n"
    "The store is the file named by TYPESDLL_REGISTRY, else $XDG_CONFIG_HOME/Morvik/registry.db.";

// The first argument is the operation; options are matched case-insensitively, and anything that
// is not an option stays positional in its given order.
struct Arguments {
  std::string operation;
  std::vector<std::string> positional;
  // Only options that take a value land here, keyed by their lowered slash form, so "-V" and "/v"
  // both give "/v".
  std::map<std::string, std::string> options;  // "/v", "/t", "/d", "/se"
  bool defaultValue = false;                   // "/ve"
  bool recursive = false;                      // "/s"
  bool json = false;
};

// A key as root handle, the root's canonical name and the path below it without trailing
// backslashes; an empty path means the root itself.
struct Key {
  HKEY root = nullptr;
  std::wstring rootName;
  std::wstring path;
  // Joins root name and path with one backslash, or gives the root name alone when the path is
  // empty.
  std::wstring full() const { return path.empty() ? rootName : rootName + L'\\' + path; }
};

// Lowers one byte at a time; the cast to unsigned char keeps bytes above 127 from reaching tolower
// as negative values.
std::string lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

Arguments parseArguments(const std::vector<std::string>& args) {
  if (args.empty()) throw ToolError(std::string("reg needs an operation\n") + kUsage);
  Arguments parsed;
  parsed.operation = lower(args[0]);
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& arg = args[i];
    std::string option = lower(arg);
    if (option == "--json") {
      parsed.json = true;
      continue;
    }
    // A single dash becomes a slash, so "-v" matches "/v"; "--json" was handled above and other
    // double-dash words are left alone.
    if (option.size() >= 2 && option[0] == '-' && option[1] != '-') option[0] = '/';
    if (option == "/v" || option == "/t" || option == "/d" || option == "/se") {
      if (i + 1 >= args.size()) throw ToolError(arg + " needs a value");
      // The value is taken verbatim, not lowered, and a repeated option keeps its last value.
      parsed.options[option] = args[++i];
    } else if (option == "/ve") {
      parsed.defaultValue = true;
    } else if (option == "/s") {
      parsed.recursive = true;
    } else if (option == "/f" || option == "/y") {
      // Nothing is ever asked, so forcing changes nothing.
    } else if (option == "/?" || option == "--help") {
      // Help leaves through ToolError, the same path as argument errors.
      throw ToolError(kUsage);
    } else {
      // The original spelling is kept, since keys and file names are positional.
      parsed.positional.push_back(arg);
    }
  }
  return parsed;
}

// Splits at the first backslash: "HKCU\Software\X\" gives root HKCU and path "Software\X", the
// trailing backslash removed below.
Key parseKey(const std::string& text) {
  const std::wstring wide = Convert::UTF8ToUTF16(text);
  const std::size_t slash = wide.find(L'\\');
  Key key;
  key.root = Registry::RootFromName(wide.substr(0, slash));
  if (key.root == nullptr) {
    throw ToolError("the key must start with HKLM, HKCU, HKCR or HKU: " + text);
  }
  // The canonical root name replaces the spelling given, so a short or full root name prints the
  // same.
  key.rootName = Registry::RootName(key.root);
  key.path = slash == std::wstring::npos ? std::wstring() : wide.substr(slash + 1);
  while (!key.path.empty() && key.path.back() == L'\\') key.path.pop_back();
  return key;
}

std::string utf8(const std::wstring& text) { return Convert::UTF16ToUTF8(text); }

// Built once on first call; names types for output and, read in reverse by parseType, turns names
// back into types.
const std::map<unsigned long, std::string>& typeNames() {
  static const std::map<unsigned long, std::string> names{
      {REG_NONE, "REG_NONE"},           {REG_SZ, "REG_SZ"},
      {REG_EXPAND_SZ, "REG_EXPAND_SZ"}, {REG_BINARY, "REG_BINARY"},
      {REG_DWORD, "REG_DWORD"},         {REG_DWORD_BIG_ENDIAN, "REG_DWORD_BIG_ENDIAN"},
      {REG_LINK, "REG_LINK"},           {REG_MULTI_SZ, "REG_MULTI_SZ"},
      {REG_QWORD, "REG_QWORD"},
  };
  return names;
}

std::string typeName(unsigned long type) {
  const auto found = typeNames().find(type);
  // A type not in the table prints its number, e.g. 0x14 gives "REG_0x14".
  return found != typeNames().end() ? found->second : "REG_0x" + (std::ostringstream() << std::hex << type).str();
}

// Reads the bytes least significant first: 01 02 gives 0x0201. It is only called with the 4 or 8
// bytes of a number.
std::uint64_t littleEndian(const std::string& bytes) {
  std::uint64_t number = 0;
  for (std::size_t i = bytes.size(); i-- > 0;) number = (number << 8) | static_cast<unsigned char>(bytes[i]);
  return number;
}

// The data as the console shows it: texts as text (the strings of a multi-string joined by \0),
// numbers in hexadecimal, everything else as hexadecimal bytes.
std::string displayData(const TypedValue& value) {
  switch (value.type) {
    case REG_SZ:
    case REG_EXPAND_SZ:
    case REG_LINK: {
      std::wstring text = Convert::UTF16LEToWide(value.data);
      // Cut at the first NUL, which drops the terminator and anything stored after it.
      text = text.substr(0, text.find(L'\0'));
      return utf8(text);
    }
    case REG_MULTI_SZ: {
      std::wstring text = Convert::UTF16LEToWide(value.data);
      while (!text.empty() && text.back() == L'\0') text.pop_back();
      std::string shown;
      // Inner NULs are shown as the two characters \0, the same separator add accepts by default,
      // so strings "a" and "b" show as a\0b.
      for (const wchar_t c : text) shown += c == L'\0' ? std::string("\\0") : utf8(std::wstring(1, c));
      return shown;
    }
    case REG_DWORD:
    case REG_QWORD:
      // A number whose byte count does not fit its type is shown as raw bytes instead.
      if (value.data.size() == (value.type == REG_DWORD ? 4u : 8u)) {
        return "0x" + (std::ostringstream() << std::hex << littleEndian(value.data)).str();
      }
      return hexBytes(value.data, "");
    default:
      return hexBytes(value.data, "");
  }
}

// Matches case-insensitively, so "reg_dword" works; every name in the table parses, and types
// without their own branch in valueData take hex digits as data.
unsigned long parseType(const std::string& text) {
  for (const auto& [type, name] : typeNames()) {
    if (lower(name) == lower(text)) return type;
  }
  throw ToolError("unknown value type " + text);
}

// Accepts decimal or 0x-prefixed hex; used counts the characters consumed, so "0x1G" stops at G
// with 3 of 4 used and fails. The explicit minus check is needed because stoull accepts a sign and
// wraps negative input.
std::uint64_t parseNumber(const std::string& text, std::uint64_t limit) {
  std::size_t used = 0;
  std::uint64_t number = 0;
  try {
    const bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
    number = std::stoull(hex ? text.substr(2) : text, &used, hex ? 16 : 10);
    if (hex) used += 2;
  } catch (const std::exception&) {
    // A conversion that throws, for no digits or out of range, ends in the same error as any other
    // bad text.
    used = 0;
  }
  if (text.empty() || text[0] == '-' || used != text.size() || number > limit) {
    throw ToolError("not a number for this type: " + text);
  }
  return number;
}

std::string valueData(unsigned long type, const std::string& data, const std::string& separator) {
  // Each string is stored as UTF-16LE followed by a two-byte terminator.
  const auto stringBytes = [](const std::wstring& text) {
    return Convert::WideToUTF16LE(text) + std::string(2, '\0');
  };
  switch (type) {
    case REG_SZ:
    case REG_EXPAND_SZ:
      return stringBytes(Convert::UTF8ToUTF16(data));
    case REG_MULTI_SZ: {
      std::string bytes;
      std::size_t start = 0;
      // Empty data writes no string, leaving only the closing terminator; otherwise "a\0b" with
      // the default separator gives "a" and "b", each terminated, plus the closing terminator.
      while (!data.empty()) {
        const std::size_t end = data.find(separator, start);
        bytes += stringBytes(Convert::UTF8ToUTF16(data.substr(start, end - start)));
        if (end == std::string::npos) break;
        start = end + separator.size();
      }
      return bytes + std::string(2, '\0');
    }
    case REG_DWORD:
    case REG_QWORD: {
      const std::size_t size = type == REG_DWORD ? 4 : 8;
      const std::uint64_t number = parseNumber(data, type == REG_DWORD ? 0xFFFFFFFFull : ~0ull);
      std::string bytes;
      // Stores the number little-endian in exactly 4 or 8 bytes, e.g. 0x1234 as REG_DWORD gives 34
      // 12 00 00.
      for (std::size_t i = 0; i < size; ++i) bytes.push_back(static_cast<char>((number >> (8 * i)) & 0xFF));
      return bytes;
    }
    default: {
      // All other types, REG_BINARY and REG_NONE among them, take hex digit pairs: "0aFF" gives
      // bytes 0A FF, and empty data gives no bytes.
      if (data.size() % 2 != 0 || data.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) {
        throw ToolError("binary data must be an even number of hexadecimal digits");
      }
      std::string bytes;
      for (std::size_t i = 0; i < data.size(); i += 2) {
        bytes.push_back(static_cast<char>(std::stoi(data.substr(i, 2), nullptr, 16)));
      }
      return bytes;
    }
  }
}

// The empty name stands for the default value, reached by /ve or by giving no /v at all.
std::wstring valueName(const Arguments& args) {
  const auto named = args.options.find("/v");
  if (args.defaultValue && named != args.options.end()) throw ToolError("give /v or /ve, not both");
  return named == args.options.end() ? std::wstring() : Convert::UTF8ToUTF16(named->second);
}

// The default value has an empty name and is printed as "(Default)".
std::string shownName(const std::wstring& name) { return name.empty() ? "(Default)" : utf8(name); }

nlohmann::json valueJson(const TypedValue& value) {
  return {{"name", utf8(value.name)}, {"type", typeName(value.type)}, {"data", displayData(value)}};
}

// Appends one entry per key visited, parent before its children, so JSON output is a flat list in
// depth-first order.
void queryKey(const Key& key, const Arguments& args, nlohmann::json& keys) {
  std::vector<std::wstring> subKeys;
  std::vector<TypedValue> values;
  if (!Registry::ListKey(key.root, key.path, subKeys, values)) {
    throw ToolError("the key does not exist: " + utf8(key.full()));
  }
  nlohmann::json entry{{"key", utf8(key.full())}, {"values", nlohmann::json::array()},
                       {"subkeys", nlohmann::json::array()}};
  if (!args.json) std::cout << "\n" << utf8(key.full()) << "\n";
  for (const TypedValue& value : values) {
    entry["values"].push_back(valueJson(value));
    if (!args.json) {
      std::cout << "    " << shownName(value.name) << "    " << typeName(value.type) << "    "
                << displayData(value) << "\n";
    }
  }
  for (const std::wstring& name : subKeys) {
    Key child = key;
    child.path = key.path.empty() ? name : key.path + L'\\' + name;
    entry["subkeys"].push_back(utf8(child.full()));
    // In recursive mode subkeys are not listed here, since the recursion prints each one as its
    // own block.
    if (!args.json && !args.recursive) std::cout << utf8(child.full()) << "\n";
  }
  keys.push_back(entry);
  // Recursion starts after this key's entry is appended, so each key comes before its subtree.
  if (args.recursive) {
    for (const std::wstring& name : subKeys) {
      Key child = key;
      child.path = key.path.empty() ? name : key.path + L'\\' + name;
      queryKey(child, args, keys);
    }
  }
}

void runQuery(const Arguments& args) {
  if (args.positional.size() != 1) throw ToolError(std::string("query takes one KEY\n") + kUsage);
  const Key key = parseKey(args.positional[0]);
  // With /v or /ve only that one value is read; otherwise the whole key is listed.
  if (args.options.count("/v") != 0 || args.defaultValue) {
    TypedValue value;
    if (!Registry::ReadTypedValue(key.root, key.path, valueName(args), value)) {
      throw ToolError("the value does not exist in " + utf8(key.full()));
    }
    if (args.json) {
      // A single value uses the same shape as a key entry, with one value in its list.
      std::cout << nlohmann::json{{"key", utf8(key.full())}, {"values", {valueJson(value)}}}.dump(2) << "\n";
    } else {
      std::cout << "\n" << utf8(key.full()) << "\n    " << shownName(value.name) << "    "
                << typeName(value.type) << "    " << displayData(value) << "\n";
    }
    return;
  }
  nlohmann::json keys = nlohmann::json::array();
  queryKey(key, args, keys);
  if (args.json) std::cout << keys.dump(2) << "\n";
}

void runAdd(const Arguments& args) {
  if (args.positional.size() != 1) throw ToolError(std::string("add takes one KEY\n") + kUsage);
  const Key key = parseKey(args.positional[0]);
  // The root itself is refused, for keys and values alike.
  if (key.path.empty()) throw ToolError("give a key below the root");
  // Without /v or /ve, add only creates the key.
  if (args.options.count("/v") == 0 && !args.defaultValue) {
    if (!Registry::CreateKey(key.root, key.path)) throw ToolError("cannot create " + utf8(key.full()));
    std::cout << "The operation completed successfully.\n";
    return;
  }
  const auto typeOption = args.options.find("/t");
  const auto dataOption = args.options.find("/d");
  const auto separator = args.options.find("/se");
  TypedValue value;
  value.name = valueName(args);
  // The type defaults to REG_SZ and the data to empty text, so "add KEY /ve" stores an empty
  // string.
  value.type = typeOption == args.options.end() ? REG_SZ : parseType(typeOption->second);
  value.data = valueData(value.type, dataOption == args.options.end() ? std::string() : dataOption->second,
                         separator == args.options.end() ? std::string("\\0") : separator->second);
  if (!Registry::WriteTypedValue(key.root, key.path, value)) {
    throw ToolError("cannot store the value in " + utf8(key.full()));
  }
  std::cout << "The operation completed successfully.\n";
}

void runDelete(const Arguments& args) {
  if (args.positional.size() != 1) throw ToolError(std::string("delete takes one KEY\n") + kUsage);
  const Key key = parseKey(args.positional[0]);
  // With /v or /ve only that value is removed; otherwise the key with its whole subtree.
  if (args.options.count("/v") != 0 || args.defaultValue) {
    if (!Registry::RemoveValue(key.root, key.path, valueName(args))) {
      throw ToolError("the value does not exist in " + utf8(key.full()));
    }
  } else {
    if (key.path.empty()) throw ToolError("a root key cannot be deleted");
    if (!Registry::RemoveTree(key.root, key.path)) {
      throw ToolError("the key does not exist: " + utf8(key.full()));
    }
  }
  std::cout << "The operation completed successfully.\n";
}

void runExport(const Arguments& args) {
  if (args.positional.size() != 2) throw ToolError(std::string("export takes KEY and FILE\n") + kUsage);
  const Key key = parseKey(args.positional[0]);
  std::string bytes;
  std::string error;
  // On failure the library's message is shown with the key name.
  if (!Registry::ExportRegFile(key.root, key.path, bytes, &error)) {
    throw ToolError(error + ": " + utf8(key.full()));
  }
  // The file is opened only after the export succeeded, so a failed export leaves an existing file
  // as it was; trunc replaces any earlier content.
  std::ofstream out(args.positional[1], std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Checked after the write, so a failed open and a failed write both report here.
  if (!out) throw ToolError("cannot write " + args.positional[1]);
  std::cout << "The operation completed successfully.\n";
}

void runImport(const Arguments& args) {
  if (args.positional.size() != 1) throw ToolError(std::string("import takes one FILE\n") + kUsage);
  std::ifstream in(args.positional[0], std::ios::binary);
  if (!in) throw ToolError("cannot read " + args.positional[0]);
  // The whole file is read into memory and handed to the library, which parses it and writes its
  // keys and values.
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::string error;
  if (!Registry::ImportRegFile(bytes, &error)) throw ToolError(args.positional[0] + ": " + error);
  std::cout << "The operation completed successfully.\n";
}

}  // namespace

void addRegCommand(CLI::App& app) {
  auto* command = app.add_subcommand(
      "reg", "Query, add, delete, export and import keys and values of the registry store");
  // Makes CLI11 leave the arguments after "reg" unparsed, so the operation and the slash options
  // reach parseArguments through remaining().
  command->prefix_command();
  command->footer(kUsage);
  // remaining() is read inside the callback, which runs after CLI11 has finished parsing.
  command->callback([command] {
    const Arguments args = parseArguments(command->remaining());
    if (args.operation == "query") {
      runQuery(args);
    } else if (args.operation == "add") {
      runAdd(args);
    } else if (args.operation == "delete") {
      runDelete(args);
    } else if (args.operation == "export") {
      runExport(args);
    } else if (args.operation == "import") {
      runImport(args);
    } else {
      // Operation names were lowered during parsing, so "QUERY" also works.
      throw ToolError("unknown reg operation " + args.operation + "\n" + kUsage);
    }
  });
}

}  // namespace typesdll_tool

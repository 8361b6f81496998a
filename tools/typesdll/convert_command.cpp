// `typesdll convert`: converts text between UTF-8, ANSI (Windows-1252) and UTF-16LE, from an
// argument or a file, and reports what the library's UTF-8 test says of the input.
#include <fstream>
#include <iostream>
#include <iterator>

#include <nlohmann/json.hpp>

#include "commands.h"
#include "text_output.h"
#include "types/typesdll.h"

namespace typesdll_tool {
namespace {

using namespace TypesDll;

// from is limited to auto or utf16le and to is limited to utf8, ansi or utf16le by the option
// checks below. Exactly one of text and inputFile must be non-empty.
struct ConvertOptions {
  std::string text;
  std::string inputFile;
  std::string outputFile;
  std::string from = "auto";
  std::string to = "utf8";
  bool json = false;
};

// Reads the file as raw bytes. An open failure still throws, even though the option check has
// already asked for an existing file.
std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw ToolError("cannot read " + path);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void runConvert(const ConvertOptions& options) {
  // Equal emptiness means both or neither were given. An empty --text counts as not given, so
  // empty input is only possible through an empty file.
  if (options.text.empty() == options.inputFile.empty()) {
    throw ToolError("give exactly one of --text and --input");
  }
  const std::string input = options.inputFile.empty() ? options.text : readFile(options.inputFile);
  const bool inputIsUtf8 = Convert::IsUTF8(input.c_str());

  // Checked before decoding: each UTF-16LE unit takes two bytes, so for example 5 bytes cannot
  // hold whole units.
  if (options.from == "utf16le" && input.size() % 2 != 0) {
    throw ToolError("UTF-16LE input has an odd number of bytes");
  }
  // 8-bit input is told apart as the library does it: UTF-8 when IsUTF8 holds, else ANSI.
  const std::wstring wide = options.from == "utf16le" ? Convert::UTF16LEToWide(input)
                                                      : Convert::UTF8ToUTF16(input);

  std::string output;
  bool lossless = true;
  if (options.to == "ansi") {
    // TryToASCII clears lossless when some character has no ANSI form. The text is then converted
    // again with UTF16ToASCII, and the warning below reports the loss.
    output = Convert::TryToASCII(wide, &lossless);
    if (!lossless) output = Convert::UTF16ToASCII(wide);
  } else if (options.to == "utf16le") {
    output = Convert::WideToUTF16LE(wide);
  } else {
    // Any other target is utf8, the only value left by the IsMember check.
    output = Convert::UTF16ToUTF8(wide);
  }

  // The file is written before anything is printed, so a write error throws before any report
  // appears.
  if (!options.outputFile.empty()) {
    std::ofstream out(options.outputFile, std::ios::binary | std::ios::trunc);
    out.write(output.data(), static_cast<std::streamsize>(output.size()));
    if (!out) throw ToolError("cannot write " + options.outputFile);
  }

  // The text field is always the decoded text in UTF-8, whatever --to chose; bytes carries the
  // converted output in hex.
  if (options.json) {
    nlohmann::json report = {{"inputIsUTF8", inputIsUtf8},  {"from", options.from},
                             {"to", options.to},            {"characters", wide.size()},
                             {"lossless", lossless},        {"bytes", hexBytes(output)},
                             {"text", Convert::UTF16ToUTF8(wide)}};
    std::cout << report.dump(2) << "\n";
    return;
  }
  std::cout << "IsUTF8 of the input: " << (inputIsUtf8 ? "true" : "false") << "\n"
            << "characters: " << wide.size() << "\n";
  if (!lossless) std::cout << "warning: characters that ANSI lacks became '?'\n";
  // Only UTF-8 output is printed as text; ANSI and UTF-16LE bytes are shown in hex.
  if (options.outputFile.empty()) {
    if (options.to == "utf8") {
      std::cout << output << "\n";
    } else {
      std::cout << hexBytes(output) << "\n";
    }
  } else {
    std::cout << "wrote " << output.size() << " bytes to " << options.outputFile << "\n";
  }
}

}  // namespace

void addConvertCommand(CLI::App& app) {
  auto options = std::make_shared<ConvertOptions>();
  auto* command =
      app.add_subcommand("convert", "Convert text between UTF-8, ANSI (Windows-1252) and UTF-16LE");
  command->add_option("--text", options->text, "Text to convert (as the shell passes it)");
  command->add_option("--input", options->inputFile, "File to convert")->check(CLI::ExistingFile);
  command->add_option("--output", options->outputFile, "File to write the converted bytes to");
  command->add_option("--from", options->from, "Input encoding: auto (UTF-8 or ANSI, told apart by inspection) or utf16le")
      ->check(CLI::IsMember({"auto", "utf16le"}));
  command->add_option("--to", options->to, "Output encoding")
      ->check(CLI::IsMember({"utf8", "ansi", "utf16le"}));
  command->add_flag("--json", options->json, "Print the results as JSON");
  command->callback([options] { runConvert(*options); });
}

}  // namespace typesdll_tool

// Reads arbitrary bytes as a registration file. Whatever is accepted must be written back as text
// that reads as the same sections again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "types/core/utf16le.h"
#include "types/files/registry_file.h"

namespace {

using TypesDll::Registry::RegFileSection;

bool sameSections(const std::vector<RegFileSection>& a, const std::vector<RegFileSection>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i].path != b[i].path || a[i].remove != b[i].remove ||
        a[i].entries.size() != b[i].entries.size()) {
      return false;
    }
    for (std::size_t j = 0; j < a[i].entries.size(); ++j) {
      const auto& x = a[i].entries[j];
      const auto& y = b[i].entries[j];
      if (x.remove != y.remove || x.value.name != y.value.name ||
          (!x.remove && (x.value.type != y.value.type || x.value.data != y.value.data))) {
        return false;
      }
    }
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  // Half the inputs as UTF-16LE text, the other half as 8-bit text behind a fixed header.
  const std::wstring text = (size > 0 && data[0] % 2 == 0)
                                ? TypesDll::Convert::UTF16LEToWide(bytes.substr(1))
                                : L"Windows Registry Editor Version 5.00\r\n" +
                                      std::wstring(bytes.begin() + (size > 0 ? 1 : 0), bytes.end());
  std::vector<RegFileSection> sections;
  if (!TypesDll::Registry::ParseRegFile(text, sections)) return 0;
  std::vector<RegFileSection> again;
  std::string error;
  if (!TypesDll::Registry::ParseRegFile(TypesDll::Registry::FormatRegFile(sections), again, &error) ||
      !sameSections(sections, again)) {
    std::abort();
  }
  return 0;
}

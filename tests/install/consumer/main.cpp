// Uses the installed library through the umbrella header only; exits 0 when the calls answer as
// documented.
#include <types/typesdll.h>

#include <cstdio>

int main() {
  using namespace TypesDll;
  initialize(Functions(Product{1}, 2025, 49, 1, "de", nullptr, nullptr, nullptr, nullptr));
  const bool ok = CheckVersion(1, 2025, 0) && getLanguage() == "de" &&
                  Convert::IsUTF8("Gr\xC3\xB6\xC3\x9F" "e") &&
                  Convert::UTF16ToUTF8(Convert::UTF8ToUTF16("\xE9")) == "\xC3\xA9" &&
                  String::format("{0} of {1}", 3, 10) == "3 of 10";
  std::puts(ok ? "consumer: ok" : "consumer: unexpected answers");
  return ok ? 0 : 1;
}

// Key paths as the registry reads them; shared by every platform's store.
#include "types/platform/registry_store.h"

#include "types/base/detail/unicode.h"

namespace TypesDll::platform::registry {

long splitKeyPath(std::wstring_view path, std::vector<std::wstring_view>& steps) {
  steps.clear();
  if (path.empty()) return status::success;
  if (path.back() == L'\\') path.remove_suffix(1);
  if (path.empty()) return status::badPathname;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = path.find(L'\\', start);
    const std::wstring_view step =
        path.substr(start, end == std::wstring_view::npos ? std::wstring_view::npos : end - start);
    if (step.empty()) return status::badPathname;
    if (TypesDll::detail::utf16UnitCount(step) > maxKeyNameLength) return status::invalidParameter;
    steps.push_back(step);
    if (end == std::wstring_view::npos) return status::success;
    start = end + 1;
  }
}

}  // namespace TypesDll::platform::registry

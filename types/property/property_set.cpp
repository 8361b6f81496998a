/*
 * Looks up a set's properties by name and combines, compares and filters them against another set.
 * Every lookup goes through findInfo. The merges, the comparison and the intersection use only
 * exact names, so case-insensitive matching applies only where callers of Find pass exactOnly
 * false.
 */
#include "types/property/property_set.h"

#include <algorithm>

#include "types/property/detail/ascii_case.h"

namespace TypesDll::Property {

namespace {

template <class Infos>
auto findInfo(Infos& infos, const std::wstring& name, bool exactOnly) {
  auto found = std::find_if(infos.begin(), infos.end(),
                            [&](const Info& info) { return info.name == name; });
  if (found != infos.end() || exactOnly) return found;
  return std::find_if(infos.begin(), infos.end(), [&](const Info& info) {
    return detail::equalAsciiNoCase(info.name, name);
  });
}

}  // namespace

Set::iterator Set::Find(const std::wstring& name, bool exactOnly) {
  return findInfo(infos, name, exactOnly);
}

Set::const_iterator Set::Find(const std::wstring& name, bool exactOnly) const {
  return findInfo(infos, name, exactOnly);
}

void Set::StrictMergeFrom(const Set& other) {
  for (const Info& source : other.infos) {
    const auto target = Find(source.name, true);
    // Only the value is copied; name, text3, kind and read-only flag stay, and properties of other
    // that are missing here are ignored.
    if (target != infos.end()) target->value = source.value;
  }
}

void Set::MergeFrom(const Set& other, bool overwrite) {
  for (const Info& source : other.infos) {
    // The search includes properties appended earlier in this loop, so a name repeated in other is
    // added once and, with overwrite, later copies overwrite it.
    const auto target = Find(source.name, true);
    if (target == infos.end()) {
      infos.push_back(source);
    } else if (overwrite) {
      target->value = source.value;
      target->text3 = source.text3;
      target->kind = source.kind;
      target->readOnly = source.readOnly;
    }
  }
}

bool Set::IsLogicallyEqual(const Set& other) const {
  if (name != other.name || type != other.type || infos.size() != other.infos.size()) {
    return false;
  }
  return std::all_of(infos.begin(), infos.end(), [&](const Info& info) {
    const auto counterpart = other.Find(info.name, true);
    return counterpart != other.infos.end() && info.IsLogicallyEqual(*counterpart);
  });
}

bool Set::isDefinedByUser(const std::wstring& name, bool& definedByUser) {
  const auto found = Find(name, true);
  if (found == infos.end()) return false;
  // The origin of the value decides; any origin other than DefinedByUser gives false.
  definedByUser = found->value.origin == Value::DefinedByUser;
  return true;
}

void Set::SetPropertyToReadOnly(const std::wstring& name, bool readOnly) {
  const auto found = Find(name, true);
  if (found != infos.end()) found->readOnly = readOnly;
}

void Set::IntersectionWith(const Set& other) {
  std::erase_if(infos, [&](const Info& info) {
    const auto counterpart = other.Find(info.name, true);
    return counterpart == other.infos.end() ||
           counterpart->value.valueType != info.value.valueType;
  });
}

}  // namespace TypesDll::Property

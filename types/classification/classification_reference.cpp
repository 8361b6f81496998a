// Classification references and dates: comparison, text forms and list editing.
#include "types/classification/classification_reference.h"

#include <algorithm>

namespace TypesDll::ItemClassification {
namespace {

// A field as scanf's "%d" reads it: white space, an optional sign, at least one digit. Answers
// false, leaving `value` alone, when there is no number at `pos`.
template <typename C>
bool scanInt(const std::basic_string<C>& text, std::size_t& pos, std::int32_t& value) {
  std::size_t at = pos;
  const auto isSpace = [](C c) {
    return c == C(' ') || c == C('\t') || c == C('\n') || c == C('\v') || c == C('\f') ||
           c == C('\r');
  };
  while (at < text.size() && isSpace(text[at])) ++at;
  bool negative = false;
  if (at < text.size() && (text[at] == C('+') || text[at] == C('-'))) {
    negative = text[at] == C('-');
    ++at;
  }
  const std::size_t digits = at;
  std::uint32_t magnitude = 0;
  while (at < text.size() && text[at] >= C('0') && text[at] <= C('9')) {
    magnitude = magnitude * 10u + static_cast<std::uint32_t>(text[at] - C('0'));
    ++at;
  }
  if (at == digits) return false;
  if (negative) magnitude = 0u - magnitude;
  value = static_cast<std::int32_t>(magnitude);
  pos = at;
  return true;
}

template <typename C>
bool scanLiteral(const std::basic_string<C>& text, std::size_t& pos, char literal) {
  if (pos >= text.size() || text[pos] != static_cast<C>(literal)) return false;
  ++pos;
  return true;
}

// Reads year, month and day separated by `separator`; stops at the first field or separator
// that is not there.
template <typename C>
void scanDate(Date& date, const std::basic_string<C>& text, char separator) {
  std::size_t pos = 0;
  if (!scanInt(text, pos, date.year) || !scanLiteral(text, pos, separator)) return;
  if (!scanInt(text, pos, date.month) || !scanLiteral(text, pos, separator)) return;
  scanInt(text, pos, date.day);
}

bool bytesLess(const std::string& a, const std::string& b) {
  // std::string compares through char_traits<char>, which compares as unsigned char.
  return a.compare(b) < 0;
}

}  // namespace

void Date::clear() { year = month = day = 0; }

bool Date::empty() const { return year == 0 && month == 0 && day == 0; }

bool Date::operator==(const Date& other) const {
  return year == other.year && month == other.month && day == other.day;
}

std::string Date::toString() const {
  return std::to_string(year) + ";" + std::to_string(month) + ";" + std::to_string(day);
}

void Date::fromString(const std::string& text) { scanDate(*this, text, ';'); }

// What follows the day ("T" and a time) is ignored, so a text that stops after the day reads the
// same as a complete one.
void Date::fromString_ISO8601(const std::string& text) { scanDate(*this, text, '-'); }

void Date::fromString_ISO8601(const std::wstring& text) { scanDate(*this, text, '-'); }

void Classification::clear() {
  source.clear();
  edition.clear();
  date.clear();
  name.clear();
}

bool Classification::operator==(const Classification& other) const {
  return source == other.source && edition == other.edition && date == other.date &&
         name == other.name;
}

std::string Classification::toString() const { return source + edition + date.toString() + name; }

bool Classification::operator<(const Classification& other) const {
  return bytesLess(toString(), other.toString());
}

void ClassificationReference::clear() {
  location.clear();
  code.clear();
  name.clear();
  classification.clear();
}

bool ClassificationReference::operator==(const ClassificationReference& other) const {
  return location == other.location && code == other.code && name == other.name &&
         classification == other.classification;
}

std::string ClassificationReference::toString() const {
  return location + code + name + classification.toString();
}

bool ClassificationReference::operator<(const ClassificationReference& other) const {
  return bytesLess(toString(), other.toString());
}

void RelClassificationReference::clear() {
  relAssociatesClassificationName.clear();
  reference.clear();
}

bool ClassificationReferenceList::operator==(const ClassificationReferenceList& other) const {
  return std::equal(begin(), end(), other.begin(), other.end());
}

void ClassificationReferenceList::erase(const std::string& code) {
  const auto found = std::find_if(begin(), end(), [&](const ClassificationReference& reference) {
    return reference.code == code;
  });
  if (found != end()) std::vector<ClassificationReference>::erase(found);
}

void ClassificationReferenceList::merge_to(ClassificationReferenceList& target) const {
  if (&target == this) return;
  for (const ClassificationReference& reference : *this) {
    const auto found = std::find_if(
        target.begin(), target.end(),
        [&](const ClassificationReference& candidate) { return candidate.code == reference.code; });
    if (found != target.end()) {
      *found = reference;
    } else {
      target.push_back(reference);
    }
  }
}

}  // namespace TypesDll::ItemClassification

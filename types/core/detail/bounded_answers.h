#ifndef TYPES_CORE_DETAIL_BOUNDED_ANSWERS_H
#define TYPES_CORE_DETAIL_BOUNDED_ANSWERS_H

// Remembered yes/no answers per text, in a bounded amount of memory: when the texts held reach
// the limit, the oldest are forgotten first. A forgotten answer is simply computed again, so the
// bound never changes an answer. Not locked: its owner holds a lock around every call.

#include <cstddef>
#include <list>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace TypesDll::detail {

template <typename Char>
class BoundedAnswers {
public:
  explicit BoundedAnswers(std::size_t maxBytes) : maxBytes_(maxBytes) {}

  std::optional<bool> find(std::basic_string_view<Char> text) const {
    const auto found = index_.find(text);
    if (found == index_.end()) return std::nullopt;
    return found->second->second;
  }

  void remember(std::basic_string_view<Char> text, bool answer) {
    const std::size_t bytes = costOf(text);
    if (bytes > maxBytes_ || index_.count(text) != 0) return;
    while (bytes_ + bytes > maxBytes_) forgetOldest();
    entries_.emplace_back(std::basic_string<Char>(text), answer);
    index_.emplace(entries_.back().first, std::prev(entries_.end()));
    bytes_ += bytes;
  }

  // The memory the texts take, as counted against the limit.
  std::size_t bytes() const { return bytes_; }

private:
  using Entries = std::list<std::pair<std::basic_string<Char>, bool>>;

  // The text's characters and a share for the list node and the index entry.
  static std::size_t costOf(std::basic_string_view<Char> text) {
    return text.size() * sizeof(Char) + 96;
  }

  void forgetOldest() {
    index_.erase(std::basic_string_view<Char>(entries_.front().first));
    bytes_ -= costOf(entries_.front().first);
    entries_.pop_front();
  }

  std::size_t maxBytes_;
  std::size_t bytes_ = 0;
  Entries entries_;  // oldest first; the index's keys point into these texts
  std::unordered_map<std::basic_string_view<Char>, typename Entries::iterator> index_;
};

}  // namespace TypesDll::detail

#endif

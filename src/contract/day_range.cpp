// SPDX-License-Identifier: MIT
#include "contract/day_range.hpp"

#include "calendar/day_key.hpp"

namespace plivex::contract {

// Splits the text at its first "..", reads both parts as day keys and reports an unreadable part
// before a wrong order.
DayRangeReading read_day_range(std::string_view text) {
  constexpr std::string_view k_separator = "..";
  const std::size_t separator = text.find(k_separator);
  const std::string_view first_text = text.substr(0, separator);
  // Without a separator both parts are the whole text, so a single day becomes a range with equal
  // ends.
  const std::string_view last_text =
      separator == std::string_view::npos ? text : text.substr(separator + k_separator.size());
  const auto first = calendar::read_day_key(first_text);
  const auto last = calendar::read_day_key(last_text);
  if (!first || !last) {
    return {};
  }
  if (*last < *first) {
    return {std::nullopt, DayRangeProblem::ends_before_it_starts};
  }
  return {DayRange{*first, *last}};
}

}  // namespace plivex::contract

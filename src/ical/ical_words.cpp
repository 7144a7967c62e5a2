// SPDX-License-Identifier: MIT
#include "ical/ical_words.hpp"

#include <cstddef>
#include <iterator>

namespace plivex::ical {
namespace {

using enum IcalWord;

struct IcalWordRow {
  IcalWord id;
  std::string_view text;
};

constexpr IcalWordRow k_ical_word_rows[] = {
    {not_a_calendar, "not an iCalendar file"},
    {event_unreadable, "an event cannot be read"},
    {event_without_start, "an event has no start date"},
    {event_repeats_too_often, "an event repeats too often to be read"},
};

// Each row stands at its id's place, so that the lookup need not search.
constexpr bool ical_rows_in_order() {
  for (std::size_t i = 0; i < std::size(k_ical_word_rows); ++i) {
    if (static_cast<std::size_t>(k_ical_word_rows[i].id) != i) {
      return false;
    }
  }
  return std::size(k_ical_word_rows) == static_cast<std::size_t>(event_repeats_too_often) + 1;
}
static_assert(ical_rows_in_order(), "k_ical_word_rows must list every IcalWord once, in order");

}  // namespace

std::string_view ical_text(IcalWord id) {
  return k_ical_word_rows[static_cast<std::size_t>(id)].text;
}

}  // namespace plivex::ical

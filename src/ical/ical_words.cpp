// SPDX-License-Identifier: MIT
#include "ical/ical_words.hpp"

#include <cstddef>

namespace plivex::ical {
namespace {

using enum IcalWord;

// Holds the calendar reader's texts in a table indexed by the value of IcalWord, so a lookup is
// one array access without a search. The compile-time check on the row order keeps that index
// right.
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

static_assert(tables::rows_in_order(k_ical_word_rows, event_repeats_too_often),
              "k_ical_word_rows must list every IcalWord once, in order");

}  // namespace

std::string_view ical_text(IcalWord id) {
  return k_ical_word_rows[static_cast<std::size_t>(id)].text;
}

}  // namespace plivex::ical

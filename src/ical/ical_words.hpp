// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

#include "tables/table_rows.hpp"

namespace plivex::ical {

// Every text the calendar reader says in its own words, by id: why a
// calendar cannot be read. The one place a translation of them would
// replace; libical's own parse errors are passed on as they are.
enum class IcalWord {
  not_a_calendar,
  event_unreadable,
  event_without_start,
  event_repeats_too_often,
};

// The text of `id`, "{}" marking what is filled in.
std::string_view ical_text(IcalWord id);

// The text of `id` with `args` filled in.
template <typename... Args>
std::string ical_words(IcalWord id, const Args&... args) {
  return tables::fill(ical_text(id), args...);
}

}  // namespace plivex::ical

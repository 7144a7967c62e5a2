// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "calendar/local_date_time.hpp"

namespace plivex::ical {

// One occurrence of an all-day event: its days, both included, and its
// summary ("Ferie"; empty when it has none).
struct AllDayEvent {
  calendar::Date first;
  calendar::Date last;
  std::string summary;

  bool operator==(const AllDayEvent&) const = default;
};

}  // namespace plivex::ical

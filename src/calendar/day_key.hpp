// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "calendar/local_date_time.hpp"

namespace plivex::calendar {

// The day key of a date in years 0 to 9999: "YYYY-MM-DD". The service names
// days this way in its paths, and the report and the exports show them so.
std::string day_key(Date date);

// The date a day key names: exactly "YYYY-MM-DD" with a date that exists,
// in years 1 to 9999; std::nullopt for anything else.
std::optional<Date> read_day_key(std::string_view key);

// The day key of a date-time's calendar date.
inline std::string day_key(LocalDateTime date_time) { return day_key(calendar_date(date_time)); }

}  // namespace plivex::calendar

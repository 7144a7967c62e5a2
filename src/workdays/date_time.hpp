// SPDX-License-Identifier: MIT
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "service/day_key.hpp"

namespace plivex::workdays {

using service::day_key;
using service::LocalDateTime;

// The calendar date of a date-time, read as it stands.
std::chrono::local_days calendar_date(LocalDateTime date_time);

// A date-time as the service wrote it: the wall-clock reading, and the UTC
// offset when the text stated one. Epoch-form values are already local time
// and carry none.
struct ServiceDateTime {
  LocalDateTime wall;
  std::optional<std::chrono::seconds> utc_offset;

  bool operator==(const ServiceDateTime&) const = default;
};

// Reads a service date-time, "/Date(<ms>[±<offset>])/" anywhere in the text or
// strict ISO 8601; std::nullopt when the text is empty, in neither form, or
// names a date-time outside years 1 to 9999.
std::optional<ServiceDateTime> parse_plivex_date(std::string_view date_str);

// Seconds from `start` to `end`: wall-clock when neither carries an offset,
// elapsed when both do; std::nullopt for a mixed pair.
std::optional<double> seconds_between(const ServiceDateTime& start, const ServiceDateTime& end);

}  // namespace plivex::workdays

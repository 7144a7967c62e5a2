// SPDX-License-Identifier: MIT
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "calendar/local_date_time.hpp"
#include "workdays/service_date_time.hpp"

namespace plivex::workdays {

// Reads a service date-time, "/Date(<ms>[±<offset>])/" anywhere in the text or
// strict ISO 8601; std::nullopt when the text is empty, in neither form, or
// names a date-time outside years 1 to 9999.
std::optional<ServiceDateTime> parse_plivex_date(std::string_view date_str);

// Seconds from `start` to `end`: wall-clock when neither carries an offset,
// elapsed when both do; std::nullopt for a mixed pair.
std::optional<double> seconds_between(const ServiceDateTime& start, const ServiceDateTime& end);

}  // namespace plivex::workdays

// SPDX-License-Identifier: MIT
#pragma once

#include <chrono>
#include <string>

namespace plivex::service {

// A local date-time to the microsecond.
using LocalDateTime = std::chrono::local_time<std::chrono::microseconds>;

// The day key of a date-time in years 0 to 9999: "YYYY-MM-DD". The service
// names days this way in its paths, and the fold keys its work days with it.
std::string day_key(LocalDateTime date_time);

}  // namespace plivex::service

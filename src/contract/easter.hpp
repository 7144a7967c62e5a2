// SPDX-License-Identifier: MIT
#pragma once

#include <chrono>

#include "calendar/local_date_time.hpp"

namespace plivex::contract {

// Easter Sunday of a year of the Gregorian calendar (years 1 to 9999), by
// the computus of the Western churches (the anonymous Gregorian algorithm).
calendar::Date easter_sunday(std::chrono::year year);

}  // namespace plivex::contract

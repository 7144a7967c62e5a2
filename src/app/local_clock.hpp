// SPDX-License-Identifier: MIT
#pragma once

#include "calendar/local_date_time.hpp"

namespace plivex::app {

// The current local date-time from the system clock, to the microsecond.
calendar::LocalDateTime local_now();

}  // namespace plivex::app

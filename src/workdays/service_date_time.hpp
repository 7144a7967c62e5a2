// SPDX-License-Identifier: MIT
#pragma once

#include <chrono>
#include <optional>

#include "calendar/local_date_time.hpp"

namespace plivex::workdays {

// A date-time as the service wrote it: the wall-clock reading, and the UTC
// offset when the text stated one. Epoch-form values are already local time
// and carry none.
struct ServiceDateTime {
  calendar::LocalDateTime wall;
  std::optional<std::chrono::seconds> utc_offset;

  bool operator==(const ServiceDateTime&) const = default;
};

}  // namespace plivex::workdays

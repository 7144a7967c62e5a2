// SPDX-License-Identifier: MIT
#pragma once

#include <chrono>

#include "calendar/time_zone.hpp"

namespace plivex::app {

// The machine's time zone as the C library knows it: TZ, else
// /etc/localtime; UTC where neither names one. Read when first asked, as
// localtime_r reads it.
class MachineTimeZone final : public calendar::TimeZone {
 public:
  // The offset localtime_r gives; zero for an instant it cannot convert.
  std::chrono::seconds utc_offset(std::chrono::sys_seconds instant) const override;
};

}  // namespace plivex::app

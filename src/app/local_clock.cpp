// SPDX-License-Identifier: MIT
#include "app/local_clock.hpp"

#include <chrono>
#include <ctime>

namespace plivex::app {

// Reads the system clock once, lets localtime_r turn the whole seconds into local calendar fields,
// and adds the leftover microseconds back on.
calendar::LocalDateTime local_now() {
  using namespace std::chrono;
  const auto now = time_point_cast<microseconds>(system_clock::now());
  const std::time_t seconds = system_clock::to_time_t(time_point_cast<std::chrono::seconds>(now));
  std::tm local{};
  localtime_r(&seconds, &local);
  // tm_year counts from 1900 and tm_mon from 0, so March 2024 arrives as 124 and 2.
  const local_days day{year{local.tm_year + 1900} / (local.tm_mon + 1) / local.tm_mday};
  const auto fraction = now - time_point_cast<std::chrono::seconds>(now);
  return calendar::LocalDateTime{day.time_since_epoch()} + hours{local.tm_hour} +
         minutes{local.tm_min} + std::chrono::seconds{local.tm_sec} + fraction;
}

}  // namespace plivex::app

// SPDX-License-Identifier: MIT
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "calendar/day_key.hpp"

namespace plivex::testing {

// The date of a day key written in a test ("2026-03-05").
inline calendar::Date date(std::string_view key) {
  const auto parsed = calendar::read_day_key(key);
  if (!parsed) {
    throw std::invalid_argument("not a day key: " + std::string(key));
  }
  return *parsed;
}

}  // namespace plivex::testing

// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string_view>

#include "workdays/service_date_time.hpp"

namespace plivex::workdays {

// Reads strict ISO 8601: an extended or basic date, optionally "T" or a blank
// and a time (hh, hh:mm, hh:mm:ss or their basic forms, a fraction after the
// seconds), then optionally an offset "±hh[[:]mm[[:]ss]]". A "Z" must already
// have been spelled out as "+00:00". No week dates, no hour 24.
std::optional<ServiceDateTime> read_iso_date_time(std::string_view text);

}  // namespace plivex::workdays

// SPDX-License-Identifier: MIT
#pragma once

#include <optional>

#include <nlohmann/json_fwd.hpp>

#include "calendar/time_zone.hpp"

namespace plivex::schedule {

// A date-time member of a shift record as a moment on `zone`'s clock: an
// epoch form as the instant it names, an ISO form with an offset as the
// instant it then names, one without as a reading of `zone`'s clock
// (calendar::instant_at). std::nullopt when the member is not set, not
// text, does not read, or reads outside years 1 to 9999 on that clock.
std::optional<calendar::ZonedTime> read_shift_time(const nlohmann::ordered_json* member,
                                                   const calendar::TimeZone& zone);

}  // namespace plivex::schedule

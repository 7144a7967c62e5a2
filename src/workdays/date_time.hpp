// SPDX-License-Identifier: MIT
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "calendar/local_date_time.hpp"
#include "calendar/time_zone.hpp"
#include "workdays/service_date_time.hpp"

namespace plivex::workdays {

// What a service date-time names before any time zone is applied: the
// epoch form's instant, or the ISO form's reading as written, with the offset
// it states, if any.
using ServiceMoment = std::variant<calendar::Instant, ServiceDateTime>;

// Reads a service date-time as parse_plivex_date() does, but leaves the epoch
// form's instant as it is: std::nullopt for the same texts, but that an epoch
// instant is only refused from 2 January 10000 UTC on, before which some
// zone's clock still reads year 9999.
std::optional<ServiceMoment> read_service_moment(std::string_view date_str);

// Reads a service date-time, "/Date(<ms>[±<offset>])/" anywhere in the text
// (an instant, read on `zone`'s clock) or strict ISO 8601 (as written);
// std::nullopt when the text is empty, in neither form, or names a
// date-time outside years 1 to 9999.
std::optional<ServiceDateTime> parse_plivex_date(std::string_view date_str,
                                                 const calendar::TimeZone& zone);

// Seconds from `start` to `end`: wall-clock when neither carries an offset,
// elapsed when both do; std::nullopt for a mixed pair.
std::optional<double> seconds_between(const ServiceDateTime& start, const ServiceDateTime& end);

}  // namespace plivex::workdays

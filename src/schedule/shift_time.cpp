// SPDX-License-Identifier: MIT
#include "schedule/shift_time.hpp"

#include <variant>

#include <nlohmann/json.hpp>

#include "workdays/date_time.hpp"
#include "workdays/shift_record.hpp"

namespace plivex::schedule {
namespace {

using namespace std::chrono;

calendar::Instant instant_of(const workdays::ServiceMoment& moment,
                             const calendar::TimeZone& zone) {
  if (const auto* instant = std::get_if<calendar::Instant>(&moment)) {
    return *instant;
  }
  const auto& written = std::get<workdays::ServiceDateTime>(moment);
  // The offset is how far the written clock is ahead of UTC, so it is subtracted: 08:00 at +02:00
  // is the instant 06:00 UTC.
  if (written.utc_offset) {
    return calendar::Instant{written.wall.time_since_epoch()} - *written.utc_offset;
  }
  return calendar::instant_at(zone, written.wall);
}

bool within_years(calendar::LocalDateTime wall) {
  const year_month_day date{calendar::calendar_date(wall)};
  return date.year() >= year{1} && date.year() <= year{9999};
}

}  // namespace

std::optional<calendar::ZonedTime> read_shift_time(const nlohmann::ordered_json* member,
                                                   const calendar::TimeZone& zone) {
  // The text check must come before get_ref() below, which throws on a value of another type.
  if (!workdays::is_set(member) || !member->is_string()) {
    return std::nullopt;
  }
  const auto moment =
      workdays::read_service_moment(member->get_ref<const nlohmann::ordered_json::string_t&>());
  if (!moment) {
    return std::nullopt;
  }
  const calendar::ZonedTime time = calendar::zoned_time(zone, instant_of(*moment, zone));
  // Checked after the conversion, because the zone can carry a time over the limit:
  // 9999-12-31T23:30 UTC reads as year 10000 on a clock one hour ahead, and is refused.
  if (!within_years(time.wall)) {
    return std::nullopt;
  }
  return time;
}

}  // namespace plivex::schedule

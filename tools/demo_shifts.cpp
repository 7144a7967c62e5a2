// SPDX-License-Identifier: MIT
#include "demo_shifts.hpp"

#include "sample_activities.hpp"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <random>
#include <string>
#include <string_view>

namespace plivex::fake {

namespace {

using nlohmann::ordered_json;
using namespace std::chrono;

// The span counts today itself, so the first day made is 729 days before it.
constexpr int k_history_days = 730;
// Calendar days, not weekdays: any 21 in a row hold 15 weekdays, so both special positions below
// are reached whatever day today is.
constexpr int k_planned_days = 21;
// Among the planned weekdays, both within the next two weeks: a night shift
// that ends the next morning, and a day off.
constexpr int k_planned_night = 3;
// Both positions count weekdays from zero. If today is a Friday, 3 is the next Thursday and 6 the
// Tuesday after it.
constexpr int k_planned_day_off = 6;

// The service writes date-times in four ways; each record picks one.
enum class TimeForm { epoch, epoch_with_offset, iso_local, iso_zulu };

constexpr int k_minutes_a_day = 24 * 60;

// The instant at which the local clock reads `minutes` after midnight of
// `day`, a later day's for more than a day's minutes.
std::time_t local_instant(sys_days day, int minutes) {
  const year_month_day date{day};
  std::tm local{};
  local.tm_year = static_cast<int>(date.year()) - 1900;
  local.tm_mon = static_cast<int>(static_cast<unsigned>(date.month())) - 1;
  local.tm_mday = static_cast<int>(static_cast<unsigned>(date.day()));
  // The hour may pass 23, as mktime carries it into the next day: 1800 minutes give hour 30, read
  // as 06:00 the next morning.
  local.tm_hour = minutes / 60;
  local.tm_min = minutes % 60;
  // A negative flag lets mktime work out whether summer time applies. Adding minutes to midnight's
  // instant instead would be an hour off after a clock change.
  local.tm_isdst = -1;
  return std::mktime(&local);
}

std::string iso_text(sys_days day, int minutes, std::string_view suffix) {
  // Whole days in `minutes` move the date on before the rest becomes a clock time: 1800 is one day
  // and 360 minutes, so 06:00 on the next date.
  const year_month_day date{day + days(minutes / k_minutes_a_day)};
  minutes %= k_minutes_a_day;
  char text[64];
  std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:00%.*s", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                minutes / 60, minutes % 60, static_cast<int>(suffix.size()), suffix.data());
  return text;
}

// A time `minutes` after local midnight of `day` in one of the forms: the
// epoch and "Z" forms name its instant, the local form its reading.
std::string format_time(sys_days day, int minutes, TimeForm form) {
  if (form == TimeForm::iso_local) {
    return iso_text(day, minutes, "");
  }
  const std::time_t instant = local_instant(day, minutes);
  if (form == TimeForm::iso_zulu) {
    std::tm utc{};
    gmtime_r(&instant, &utc);
    // The parameter `day` hides the chrono type of that name, hence the full qualification below.
    const year_month_day date{year(utc.tm_year + 1900), month(static_cast<unsigned>(utc.tm_mon + 1)),
                              std::chrono::day(static_cast<unsigned>(utc.tm_mday))};
    // The UTC date can differ from `day`: at one hour ahead of UTC, 00:30 local becomes 23:30 on
    // the date before.
    return iso_text(sys_days{date}, utc.tm_hour * 60 + utc.tm_min, "Z");
  }
  char text[64];
  // The number is milliseconds since the epoch in UTC. The offset is fixed text and does not shift
  // it.
  std::snprintf(text, sizeof text, "/Date(%lld%s)/", static_cast<long long>(instant) * 1000,
                form == TimeForm::epoch_with_offset ? "+0100" : "");
  return text;
}

// A record's Date: its day's local midnight, where the ISO forms write the
// day as it is, with a "Z" or not.
std::string format_date(sys_days day, TimeForm form) {
  if (form == TimeForm::iso_zulu) {
    // Going through format_time would convert midnight to UTC and, east of Greenwich, write the
    // previous date.
    return iso_text(day, 0, "Z");
  }
  return format_time(day, 0, form);
}

class Generator {
 public:
  // Seeding with the day number makes the draws repeat for the same day. Adding, dropping or
  // reordering a pick() changes the records after it.
  explicit Generator(sys_days today)
      : m_random(static_cast<std::uint32_t>(today.time_since_epoch().count())) {}

  // A number in [0, bound); mt19937's output is the same everywhere.
  int pick(int bound) { return static_cast<int>(m_random() % static_cast<std::uint32_t>(bound)); }

  // One form is drawn per record and used for all its times. `start` and `length` are minutes, and
  // the end may run past midnight.
  ordered_json worked(sys_days day, int start, int length, const SampleActivity& activity) {
    const auto form = static_cast<TimeForm>(pick(4));
    const double hours = length / 60.0;
    ordered_json record = base(day, form);
    record["StartTime"] = format_time(day, start, form);
    record["EndTime"] = format_time(day, start + length, form);
    // Check-in falls zero to nine minutes before the planned start.
    const int check_in = start - pick(10);
    record["CheckInTime"] = format_time(day, check_in, form);
    record["ActualStartTime"] = format_time(day, check_in, form);
    record["ActualShiftHours"] = nullptr;
    record["CheckInOutShiftHours"] = nullptr;
    record["Hours"] = nullptr;
    // The draw decides which field carries the hours, so that readers meet each variant; the other
    // fields stay null or zero.
    switch (pick(4)) {
      case 0:
        record["ActualShiftHours"] = hours;
        break;
      case 1:
        // Here the hours stand in the clocked field, rounded to hundredths: a length of 450 with a
        // draw of 5 gives 452 minutes, and 452 / 0.6 rounds to 753, so 7.53.
        record["ActualShiftHours"] = 0;
        // Clocked time differs from the planned length by a few minutes.
        record["CheckInOutShiftHours"] = std::round((length + pick(7) - 3) / 0.6) / 100.0;
        break;
      case 2:
        record["Hours"] = hours;
        break;
      default:
        break;  // hours follow from StartTime and EndTime
    }
    record["IsAbsent"] = false;
    record["ActualShiftText"] = activity.text;
    record["ActivityName"] = activity.name;
    return record;
  }

  ordered_json absent(sys_days day, std::string_view reason) {
    ordered_json record = base(day, static_cast<TimeForm>(pick(4)));
    record["StartTime"] = nullptr;
    record["EndTime"] = nullptr;
    record["CheckInTime"] = nullptr;
    record["ActualStartTime"] = nullptr;
    record["ActualShiftHours"] = 0;
    record["CheckInOutShiftHours"] = nullptr;
    // An absence carries hours too, so only IsAbsent tells that they were not worked.
    record["Hours"] = 7.4;
    record["IsAbsent"] = true;
    record["ActualShiftText"] = "";
    record["ActivityName"] = reason;
    return record;
  }

  // Has neither hours fields nor IsAbsent; its length shows only in its start and end.
  ordered_json planned(sys_days day, int start, int length, const SampleActivity& activity) {
    const auto form = static_cast<TimeForm>(pick(4));
    ordered_json record = base(day, form);
    record["StartTime"] = format_time(day, start, form);
    record["EndTime"] = format_time(day, start + length, form);
    record["IsPlanned"] = true;
    record["ActivityName"] = activity.name;
    return record;
  }

  const SampleActivity& activity() {
    return k_sample_activities[static_cast<std::size_t>(
        pick(static_cast<int>(k_sample_activities.size())))];
  }

 private:
  ordered_json base(sys_days day, TimeForm form) {
    ordered_json record = ordered_json::object();
    // One Generator makes both lists, so ids rise through the history and on into the planned
    // records without repeating.
    record["ShiftId"] = m_next_id++;
    record["EmployeeId"] = 48213;
    record["Date"] = format_date(day, form);
    return record;
  }

  std::mt19937 m_random;
  int m_next_id = 310001;
};

}  // namespace

// Walks the history and then the planned weekdays with a single generator, appending day by day,
// which leaves both lists in day order.
DemoShifts make_demo_shifts(year_month_day today) {
  const sys_days last{today};
  Generator gen(last);
  DemoShifts shifts;
  for (sys_days day = last - days(k_history_days - 1); day <= last; day += days(1)) {
    const weekday wd{day};
    const bool weekend = wd == Saturday || wd == Sunday;
    // Weekdays draw nothing here, as the test stops early. About one weekend day in twenty goes on
    // to the same roll as a weekday.
    if (weekend && gen.pick(20) != 0) {
      continue;
    }
    // Of 100 values, 4 give sickness, 4 leave, 3 no record, 10 a split day and the other 79 a
    // single shift.
    const int roll = gen.pick(100);
    if (roll < 4) {
      shifts.worked.push_back({day, gen.absent(day, "Sygdom")});
    } else if (roll < 8) {
      shifts.worked.push_back({day, gen.absent(day, "Ferie")});
    } else if (roll < 11) {
      continue;  // a day off without a record
    } else if (roll < 21) {
      // A split day gets two records under one date, 07:00 to 11:00 and 12:00 to 15:30, each with
      // its own activity.
      const SampleActivity& morning = gen.activity();
      shifts.worked.push_back({day, gen.worked(day, 7 * 60, 4 * 60, morning)});
      const SampleActivity& afternoon = gen.activity();
      shifts.worked.push_back({day, gen.worked(day, 12 * 60, 3 * 60 + 30, afternoon)});
    } else {
      // Starts run from 06:00 to 09:30 in half hours, lengths from 7 to 8.5 hours in quarters.
      // Separate statements fix the order of the draws, which C++ leaves open among call
      // arguments.
      const int start = 6 * 60 + 30 * gen.pick(8);
      const int length = 7 * 60 + 15 * gen.pick(7);
      const SampleActivity& activity = gen.activity();
      shifts.worked.push_back({day, gen.worked(day, start, length, activity)});
    }
  }
  int planned_day = 0;
  for (sys_days day = last + days(1); day <= last + days(k_planned_days); day += days(1)) {
    const weekday wd{day};
    if (wd == Saturday || wd == Sunday) {
      continue;
    }
    // Drawn even for the day off, which does not use it.
    const SampleActivity& activity = gen.activity();
    if (planned_day == k_planned_day_off) {
      shifts.planned.push_back({day, gen.absent(day, "Ferie")});
    } else if (planned_day == k_planned_night) {
      // Runs from 22:00 to 06:00 and is filed under the day it starts.
      shifts.planned.push_back({day, gen.planned(day, 22 * 60, 8 * 60, activity)});
    } else {
      shifts.planned.push_back({day, gen.planned(day, 8 * 60, 7 * 60 + 30, activity)});
    }
    ++planned_day;
  }
  return shifts;
}

ordered_json records_between(const std::vector<DatedRecord>& records, sys_days first,
                             sys_days last) {
  // Made an array from the start, so that no match gives [] and not null.
  ordered_json out = ordered_json::array();
  for (const auto& dated : records) {
    // Both ends are included, and a `first` after `last` matches nothing. Records keep their order
    // in the input, which is not sorted here.
    if (dated.day >= first && dated.day <= last) {
      out.push_back(dated.record);
    }
  }
  return out;
}

}  // namespace plivex::fake

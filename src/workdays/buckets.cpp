// SPDX-License-Identifier: MIT
#include "workdays/buckets.hpp"

#include <algorithm>
#include <chrono>

#include "calendar/iso_week.hpp"
#include "calendar/month_year.hpp"

namespace plivex::workdays {
namespace {

using namespace std::chrono;

// Divides a period into weeks, months or years and sums the worked days into them.
// default_grouping() picks the size from the period's length; group_days() first lays out the
// buckets without gaps, then walks the days in date order beside them. It fills in only the day
// count and hours, leaving the target and contract fields at their defaults.
constexpr int k_longest_weekly_days = 92;
constexpr int k_longest_monthly_years = 3;

// The whole bucket holding `date`: its label and its first and last days.
Bucket whole_bucket(calendar::Date date, Grouping grouping) {
  const year_month_day ymd{date};
  switch (grouping) {
    case Grouping::week: {
      const calendar::Date monday = calendar::monday_of(date);
      // The label comes from the ISO week, so Monday 29 December 2025 is labelled 2026-W01.
      return Bucket{calendar::week_label(calendar::iso_week(monday)), monday, monday + days{6}};
    }
    case Grouping::month: {
      const year_month month = ymd.year() / ymd.month();
      return Bucket{calendar::month_label(month), calendar::Date{month / 1},
                    calendar::Date{month / last}};
    }
    case Grouping::year:
      break;
  }
  return Bucket{calendar::year_label(ymd.year()), calendar::Date{ymd.year() / January / 1},
                calendar::Date{ymd.year() / December / 31}};
}

}  // namespace

Grouping default_grouping(const Period& period) {
  const calendar::Date first = calendar::calendar_date(period.start);
  const calendar::Date last = calendar::calendar_date(period.end);
  // The difference leaves out one end: 92 days inclusive differ by 91 and still give weeks.
  if ((last - first).count() < k_longest_weekly_days) {
    return Grouping::week;
  }
  year_month_day limit = year_month_day{first} + years{k_longest_monthly_years};
  if (!limit.ok()) {
    limit = limit.year() / limit.month() / std::chrono::last;  // from 29 February
  }
  // `limit` is the first day too many: from 1 January 2023 it is 1 January 2026, so a period
  // ending on 31 December 2025 still gets months.
  return last < calendar::Date{limit} ? Grouping::month : Grouping::year;
}

std::vector<Bucket> group_days(const WorkDays& days, const Period& period, Grouping grouping) {
  const calendar::Date first = calendar::calendar_date(period.start);
  const calendar::Date last = calendar::calendar_date(period.end);
  std::vector<Bucket> buckets;
  for (calendar::Date day = first; day <= last;) {
    Bucket bucket = whole_bucket(day, grouping);
    day = bucket.end + std::chrono::days{1};
    // Clipping leaves the label whole: a period starting on Wednesday 4 March 2026 has a first
    // bucket 2026-W10 that starts that day, not on Monday.
    bucket.start = std::max(bucket.start, first);
    bucket.end = std::min(bucket.end, last);
    buckets.push_back(std::move(bucket));
  }
  auto bucket = buckets.begin();
  for (const auto& [date, day] : days.oldest_first()) {
    if (date < first || date > last) {
      continue;
    }
    // Dates only rise and the last bucket ends on `last`, so the iterator never has to go back or
    // past the end. For a reversed period there are no buckets, but the range check above skips
    // every date first.
    while (bucket->end < date) {
      ++bucket;
    }
    ++bucket->days;
    bucket->hours += day.hours;
  }
  return buckets;
}

}  // namespace plivex::workdays

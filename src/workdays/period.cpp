// SPDX-License-Identifier: MIT
#include "workdays/period.hpp"

#include <chrono>
#include <cstddef>

#include "calendar/iso_week.hpp"
#include "workdays/digits.hpp"

namespace plivex::workdays {
namespace {

using namespace std::chrono;

// One or two digits at `pos` as a number, advancing past them.
std::optional<unsigned> one_or_two_digits(std::string_view text, std::size_t& pos) {
  // A failure leaves `pos` where it was. At most two digits are taken, so "123" gives 12 with
  // `pos` on the 3: the caller has to check what follows.
  if (pos >= text.size() || !is_digit(text[pos])) {
    return std::nullopt;
  }
  unsigned value = static_cast<unsigned>(text[pos++] - '0');
  if (pos < text.size() && is_digit(text[pos])) {
    value = value * 10 + static_cast<unsigned>(text[pos++] - '0');
  }
  return value;
}

// From midnight of `first` to midnight of `last`.
Period whole_days(local_days first, local_days last) {
  return Period{calendar::LocalDateTime{first}, calendar::LocalDateTime{last}};
}

}  // namespace

Period preset_period(PeriodPreset preset, calendar::LocalDateTime now) {
  const local_days today = calendar::calendar_date(now);
  // The time elapsed since midnight. Added to a first day below, it gives a start at now's time of
  // day: at 14:30 on 5 March, this_month starts at 14:30 on 1 March.
  const auto time_of_day = now - today;
  const year_month_day date{today};
  switch (preset) {
    case PeriodPreset::last_365_days:
      return Period{now - days{365}, now};
    case PeriodPreset::last_30_days:
      return Period{now - days{30}, now};
    case PeriodPreset::this_month:
      return Period{local_days{date.year() / date.month() / 1} + time_of_day, now};
    case PeriodPreset::this_year:
      return Period{local_days{date.year() / January / 1} + time_of_day, now};
    case PeriodPreset::last_month: {
      // Subtracting from a year_month carries across the year: January 2026 less one month is
      // December 2025. `last` then picks the month's real final day, 28 to 31.
      const year_month previous = date.year() / date.month() - months{1};
      return whole_days(local_days{previous / 1}, local_days{previous / last});
    }
    case PeriodPreset::today:
      return whole_days(today, today);
    case PeriodPreset::yesterday:
      return whole_days(today - days{1}, today - days{1});
    case PeriodPreset::this_week:
      return Period{calendar::LocalDateTime{calendar::monday_of(today)}, now};
    case PeriodPreset::last_week: {
      const local_days monday = calendar::monday_of(today) - weeks{1};
      // Six days on, not seven, because the end names the last day itself: Monday the 2nd gives
      // Sunday the 8th.
      return whole_days(monday, monday + days{6});
    }
    case PeriodPreset::last_year: {
      const year previous = date.year() - years{1};
      return whole_days(local_days{previous / January / 1}, local_days{previous / December / 31});
    }
    case PeriodPreset::next_week: {
      const local_days monday = calendar::monday_of(today) + weeks{1};
      return whole_days(monday, monday + days{6});
    }
    case PeriodPreset::next_month: {
      const year_month next = date.year() / date.month() + months{1};
      return whole_days(local_days{next / 1}, local_days{next / last});
    }
    case PeriodPreset::next_30_days:
      return whole_days(today, today + days{30});
    case PeriodPreset::next_two_weeks:
      // Both ends count, so 13 days on makes fourteen days in all.
      return whole_days(today, today + days{13});
  }
  // Reached only by a value that is none of the enumerators. With no default case, a compiler can
  // warn when a new preset is not handled above.
  return Period{now, now};
}

bool exceeds_longest_period(const Period& period) {
  const year_month_day start{calendar::calendar_date(period.start)};
  // Adding years keeps the month and day as they are, so the result can be a date that does not
  // exist: 2000-02-29 gives 2100-02-29, which is then moved to 28 February.
  year_month_day limit = start + years{k_longest_period_years};
  if (!limit.ok()) {
    limit = limit.year() / limit.month() / last;  // 29 February of a year without one
  }
  // Only dates are compared, so times of day make no difference. The limit date itself still
  // passes: from 2020-01-01, an end on 2120-01-01 is accepted and one on 2120-01-02 is not.
  return calendar::calendar_date(period.end) > local_days{limit};
}

PeriodProblem check_period(const Period& period) {
  // Equal start and end pass, as the one-day presets need.
  if (period.start > period.end) {
    return PeriodProblem::start_after_end;
  }
  // A longer period would send thousands of requests for nothing.
  return exceeds_longest_period(period) ? PeriodProblem::too_long : PeriodProblem::none;
}

std::optional<calendar::LocalDateTime> read_custom_date(std::string_view answer) {
  // The form is YYYY-M[M]-D[D]; a one-digit day may stand after one blank.
  if (answer.size() < 8 || answer[4] != '-') {
    return std::nullopt;
  }
  int year_number = 0;
  for (std::size_t i = 0; i < 4; ++i) {
    // The length check above makes these four positions exist.
    if (!is_digit(answer[i])) {
      return std::nullopt;
    }
    year_number = year_number * 10 + (answer[i] - '0');
  }
  std::size_t pos = 5;
  const auto month_number = one_or_two_digits(answer, pos);
  if (!month_number || pos >= answer.size() || answer[pos] != '-') {
    return std::nullopt;
  }
  ++pos;
  const bool padded_with_blank = pos < answer.size() && answer[pos] == ' ';
  if (padded_with_blank) {
    ++pos;
  }
  const std::size_t day_begin = pos;
  const auto day_number = one_or_two_digits(answer, pos);
  // Text left over is refused, so "2026-3-123" fails with `pos` on the final 3. After a blank only
  // one digit may stand: "2026-03- 5" passes, "2026-03- 15" does not.
  if (!day_number || pos != answer.size() || (padded_with_blank && pos - day_begin != 1)) {
    return std::nullopt;
  }
  // ok() also turns away month 0 or 13 and day 0 or 32.
  const year_month_day date{year{year_number}, month{*month_number}, day{*day_number}};
  // chrono counts year 0 as valid, so "0000" needs its own test.
  if (year_number < 1 || !date.ok()) {
    return std::nullopt;
  }
  return calendar::LocalDateTime{local_days{date}};
}

}  // namespace plivex::workdays

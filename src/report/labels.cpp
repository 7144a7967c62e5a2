// SPDX-License-Identifier: MIT
#include "report/labels.hpp"

#include <cstddef>

#include "report/description.hpp"
#include "tables/table_rows.hpp"

namespace plivex::report {
namespace {

using enum Label;

// One row of the table that both themes take their words from. A row is found by its position,
// with the enumerator's value as the index, so the id serves the order check at compile time and
// plays no part in the lookup. The texts are views of string literals, which last as long as the
// program, so they can be handed out without a copy.
struct LabelRow {
  Label id;
  // Labels::line() fills in the same arguments whichever theme is on, so both texts of a row need
  // the same "{}" marks in the same order.
  std::string_view retro;
  std::string_view normal;
};

// Retro, normal. A text the same in both themes is written twice, so that
// every row reads alike.
constexpr LabelRow k_label_rows[] = {
    {days_title, "LOG ENTRIES: ACTUAL WORKED SHIFTS", "Recent Work Days"},
    {statistics_title, "SUMMARY STATISTICS", "Work Statistics"},
    {statistics_body, "PERIOD: {} TO {}\nDAYS WORKED: {}\nTOTAL HOURS: {}",
     "PERIOD: {} TO {}\nDAYS WORKED: {}\nTOTAL HOURS: {}"},
    {date_column, "DATE", "DATE"},
    {hours_column, "HOURS", "HOURS"},
    {details_column, "DETAILS", "DETAILS"},

    {shifts_title, "DUTY ROSTER", "Shifts"},
    {day_column, "DAY", "DAY"},
    {time_column, "TIME", "TIME"},
    {state_column, "STATE", "STATE"},
    {planned, "PLANNED: {} HOURS IN {} {}", "Planned: {} hours in {} {}"},
    {one_shift, "SHIFT", "shift"},
    {shifts, "SHIFTS", "shifts"},
    {sunday, "SUN", "Sun"},
    {monday, "MON", "Mon"},
    {tuesday, "TUE", "Tue"},
    {wednesday, "WED", "Wed"},
    {thursday, "THU", "Thu"},
    {friday, "FRI", "Fri"},
    {saturday, "SAT", "Sat"},

    {week_title, "HOURS PER WEEK", "Hours per week"},
    {month_title, "HOURS PER MONTH", "Hours per month"},
    {year_title, "HOURS PER YEAR", "Hours per year"},
    {titled_with_holidays, "{} ({})", "{} ({})"},
    {holidays_of, "PUBLIC HOLIDAYS OF {}", "public holidays of {}"},
    {no_holidays, "NO PUBLIC HOLIDAYS", "no public holidays"},
    {period_column, "PERIOD", "PERIOD"},
    {days_column, "DAYS", "DAYS"},
    {target_column, "TARGET", "TARGET"},
    {difference_column, "DIFFERENCE", "DIFFERENCE"},
    {balance_column, "BALANCE", "BALANCE"},
    {off_column, "OFF", "OFF"},
    {absent_column, "ABSENT", "ABSENT"},
    {days_column_least, "D", "D"},
    {hours_column_brief, "HRS", "HRS"},
    {hours_column_least, "H", "H"},
    {target_column_brief, "TGT", "TGT"},
    {target_column_least, "T", "T"},
    {difference_column_brief, "DIFF", "DIFF"},
    {balance_column_brief, "BAL", "BAL"},
    {off_column_least, "O", "O"},
    {absent_column_brief, "ABS", "ABS"},
    {absent_column_least, "A", "A"},
    {total_row, "TOTAL", "TOTAL"},
    {holidays_note, "PUBLIC HOLIDAYS: {}", "Public holidays: {}"},
    {holidays_note_separator, ", ", ", "},
    {one_absence_day_off, "1 ABSENCE DAY TAKEN OFF THE TARGET",
     "1 absence day taken off the target"},
    {absence_days_off, "{} ABSENCE DAYS TAKEN OFF THE TARGET",
     "{} absence days taken off the target"},

    {balance_line, "BALANCE ON {}: {} HOURS ({}; {} A WEEK; {}; {})",
     "Balance on {}: {} hours ({}; {} a week; {}; {})"},
    {since, "SINCE {}", "since {}"},
    {since_with_opening, "SINCE {}, OPENING {}", "since {}, opening {}"},
    {one_hour, "1 HOUR", "1 hour"},
    {hours, "{} HOURS", "{} hours"},
    {one_day_off, "1 DAY OFF", "1 day off"},
    {days_off, "{} DAYS OFF", "{} days off"},
    {of_them_absence, "{}, {} OF THEM ABSENCE", "{}, {} of them absence"},

    {days_sheet, "Worked Hours", "Worked Hours"},
    {date_header, "Date", "Date"},
    {hours_header, "Hours", "Hours"},
    {details_header, "Details", "Details"},
    {period_header, "Period", "Period"},
    {start_header, "Start", "Start"},
    {end_header, "End", "End"},
    {days_header, "Days", "Days"},
    {target_header, "Target", "Target"},
    {difference_header, "Difference", "Difference"},
    {balance_header, "Balance", "Balance"},
    {days_off_header, "Days off", "Days off"},
    {absent_days_header, "Absent days", "Absent days"},
    {control_character,
     "Control character U+{:04X} in the details of {} cannot be stored in a workbook",
     "Control character U+{:04X} in the details of {} cannot be stored in a workbook"},
};

// control_character is the last Label, so one added after it has to be named here too. Without
// this check, a row left out or misplaced would make text() return a neighbouring label's words or
// read past the end of the array.
static_assert(tables::rows_in_order(k_label_rows, control_character),
              "k_label_rows must list every Label once, in order");

}  // namespace

// Uses the label's value as the row number with no range check: statistics_body is the third
// enumerator, so its value 2 picks the third row. The "{}" marks are left in the result, and the
// view stays valid after the Labels object is gone.
std::string_view Labels::text(Label id) const {
  const LabelRow& row = k_label_rows[static_cast<std::size_t>(id)];
  return m_retro ? row.retro : row.normal;
}

// Returns a string of its own in both themes, so the result does not depend on how long `text`
// lives. line() calls this after filling in, which is why names put into a retro line are in
// capitals as well.
std::string Labels::shown(std::string_view text) const {
  return m_retro ? upper_case(text) : std::string(text);
}

std::string_view Labels::summary_title(workdays::Grouping grouping) const {
  switch (grouping) {
    case workdays::Grouping::week:
      return text(week_title);
    case workdays::Grouping::month:
      return text(month_title);
    case workdays::Grouping::year:
      // Leaves the switch for the return below, so that the function ends in a return for whatever
      // value it is given. There is no default case, which lets a compiler that warns about
      // unhandled enumerators point here when a grouping is added.
      break;
  }
  return text(year_title);
}

}  // namespace plivex::report

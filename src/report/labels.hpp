// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

#include "tables/table_rows.hpp"
#include "workdays/buckets.hpp"

namespace plivex::report {

// Every word report's views and workbooks show, by id: titles, column
// headers, the lines under a table. The one place a translation of them
// would replace. Texts that come from elsewhere (descriptions, holiday and
// country names, states) are filled in.
enum class Label {
  // The worked days.
  days_title,
  statistics_title,
  statistics_body,
  date_column,
  hours_column,
  details_column,
  // The shifts.
  shifts_title,
  day_column,
  time_column,
  state_column,
  planned,
  one_shift,
  shifts,
  sunday,
  monday,
  tuesday,
  wednesday,
  thursday,
  friday,
  saturday,
  // The summary.
  week_title,
  month_title,
  year_title,
  titled_with_holidays,
  holidays_of,
  no_holidays,
  period_column,
  days_column,
  target_column,
  difference_column,
  balance_column,
  off_column,
  absent_column,
  // Shorter headers, for a narrow line.
  days_column_least,
  hours_column_brief,
  hours_column_least,
  target_column_brief,
  target_column_least,
  difference_column_brief,
  balance_column_brief,
  off_column_least,
  absent_column_brief,
  absent_column_least,
  total_row,
  holidays_note,
  holidays_note_separator,
  one_absence_day_off,
  absence_days_off,
  // The balance.
  balance_line,
  since,
  since_with_opening,
  one_hour,
  hours,
  one_day_off,
  days_off,
  of_them_absence,
  // Workbooks.
  days_sheet,
  date_header,
  hours_header,
  details_header,
  period_header,
  start_header,
  end_header,
  days_header,
  target_header,
  difference_header,
  balance_header,
  days_off_header,
  absent_days_header,
  control_character,
};

// The words views are written in: the retro theme's, whose lines are all in
// capitals (what is filled in too), or the normal ones. Workbooks and files
// are always in the normal words.
class Labels {
 public:
  static constexpr Labels retro() { return Labels(true); }
  static constexpr Labels normal() { return Labels(false); }

  // The label's text, "{}" marking what is filled in.
  std::string_view text(Label id) const;

  // The label's text with `args` filled in, in capitals in the retro theme.
  template <typename... Args>
  std::string line(Label id, const Args&... args) const {
    return shown(tables::fill(text(id), args...));
  }

  // A text from elsewhere (a description) as this theme shows it: in
  // capitals in the retro theme.
  std::string shown(std::string_view text) const;

  // A grouping's summary, as its table's title and its workbook's sheet:
  // "Hours per week", "Hours per month", "Hours per year".
  std::string_view summary_title(workdays::Grouping grouping) const;

 private:
  constexpr explicit Labels(bool retro) : m_retro(retro) {}

  bool m_retro;
};

// The words of files (workbooks), whatever the theme.
inline constexpr Labels k_file_labels = Labels::normal();

}  // namespace plivex::report

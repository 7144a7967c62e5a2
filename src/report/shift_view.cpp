// SPDX-License-Identifier: MIT
#include "report/shift_view.hpp"

#include <array>
#include <chrono>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "calendar/day_key.hpp"
#include "calendar/label_digits.hpp"
#include "report/description.hpp"
#include "report/number_format.hpp"

namespace plivex::report {
namespace {

using namespace std::chrono;

// By weekday::c_encoding(): Sunday first.
constexpr std::array<Label, 7> k_weekdays = {Label::sunday,   Label::monday, Label::tuesday,
                                             Label::wednesday, Label::thursday, Label::friday,
                                             Label::saturday};
constexpr std::string_view k_time_dash = "\u2013";

std::string clock_text(calendar::LocalDateTime wall) {
  // The time since midnight of the same date, cut down to whole minutes: 07:59:59 is shown as
  // 07:59, not as 08:00.
  const hh_mm_ss clock{floor<minutes>(wall - calendar::calendar_date(wall))};
  // Supplies the colon and the fixed width; the digits then overwrite places 0 to 1 and 3 to 4, so
  // five past seven becomes "07:05".
  std::string text = "00:00";
  calendar::put_digits(text, 0, 2, static_cast<unsigned>(clock.hours().count()));
  calendar::put_digits(text, 3, 2, static_cast<unsigned>(clock.minutes().count()));
  return text;
}

// "07:00–14:30", with the days the end lies after (or before) the start's.
std::string time_text(const schedule::Shift& shift) {
  if (!shift.start) {
    return "";
  }
  std::string text = clock_text(shift.start->wall) + std::string(k_time_dash);
  if (!shift.end) {
    return text;
  }
  text += clock_text(shift.end->wall);
  // Counted from the shift's own date, not from the date of its start. A shift dated the 28th that
  // ends on the 29th gives 1, shown as " +1"; an end on the shift's date adds nothing.
  const auto days_later = (calendar::calendar_date(shift.end->wall) - shift.date).count();
  if (days_later != 0) {
    text += fmt::format(" {:+d}", days_later);
  }
  return text;
}

std::vector<std::string> shift_row(const schedule::Shift& shift, const Labels& labels) {
  const weekday day{shift.date};
  // The cells follow the order of the columns in shift_table(). The weekday comes from the label
  // table, already in the theme's words, while the description and the state come from elsewhere
  // and have to go through shown().
  return {calendar::day_key(shift.date),
          std::string(labels.text(k_weekdays[day.c_encoding()])),
          time_text(shift),
          shift.hours ? format_two_decimals(*shift.hours) : "",
          labels.shown(description_text(shift.description)),
          labels.shown(schedule::state_name(shift.state))};
}

}  // namespace

std::string planned_line(const schedule::PlannedTotal& planned, const Labels& labels) {
  // Only a count of exactly 1 takes the singular, so 0 would read "0 shifts"; shift_table() does
  // not ask for a line in that case.
  return labels.line(Label::planned, format_two_decimals(planned.hours), planned.shifts,
                     labels.text(planned.shifts == 1 ? Label::one_shift : Label::shifts));
}

ui::Table shift_table(const schedule::ShiftList& list, const Labels& labels) {
  const auto column = [&labels](Label id, const char* style, ui::Justify justify) {
    return ui::Column{std::string(labels.text(id)), style, justify};
  };
  ui::Table table;
  table.title = labels.text(Label::shifts_title);
  table.columns = {
      column(Label::date_column, "highlight", ui::Justify::left),
      column(Label::day_column, "", ui::Justify::left),
      column(Label::time_column, "", ui::Justify::left),
      column(Label::hours_column, "", ui::Justify::right),
      column(Label::details_column, "dim", ui::Justify::left),
      column(Label::state_column, "", ui::Justify::left),
  };
  for (const schedule::ShiftWeek& week : list.weeks) {
    // Asks whether there are rows yet, not whether this is the first week, so that the table never
    // starts with a blank row.
    if (!table.rows.empty()) {
      // Constructs a row of as many empty cells as there are columns, which keeps the blank row as
      // wide as the others.
      table.rows.emplace_back(table.columns.size());
    }
    for (const schedule::Shift& shift : week.shifts) {
      table.rows.push_back(shift_row(shift, labels));
    }
    // The index is noted before the row is added, when the number of rows is still the index the
    // new row will get: with six rows present, 6 is noted and the line becomes row 6, counted from
    // 0. Swapping the two steps would mark the row after it.
    if (week.planned.shifts > 0) {
      // Runs on past DETAILS, so that a narrow terminal does not break it.
      table.running_rows.push_back(table.rows.size());
      table.rows.push_back({"", "", "", "", planned_line(week.planned, labels), ""});
    }
  }
  return table;
}

}  // namespace plivex::report

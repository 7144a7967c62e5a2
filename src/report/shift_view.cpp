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

// A text in the retro theme and in the normal one.
struct ThemedText {
  std::string_view retro;
  std::string_view normal;

  std::string_view in(bool retro_theme) const { return retro_theme ? retro : normal; }
};

constexpr ThemedText k_title{"DUTY ROSTER", "Shifts"};
constexpr ThemedText k_planned{"PLANNED: {} HOURS IN {} {}", "Planned: {} hours in {} {}"};
constexpr ThemedText k_one_shift{"SHIFT", "shift"};
constexpr ThemedText k_shifts{"SHIFTS", "shifts"};
// By weekday::c_encoding(): Sunday first.
constexpr std::array<std::string_view, 7> k_weekdays = {"Sun", "Mon", "Tue", "Wed",
                                                         "Thu", "Fri", "Sat"};
constexpr std::string_view k_time_dash = "\u2013";

std::string clock_text(calendar::LocalDateTime wall) {
  const hh_mm_ss clock{floor<minutes>(wall - calendar::calendar_date(wall))};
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
  const auto days_later = (calendar::calendar_date(shift.end->wall) - shift.date).count();
  if (days_later != 0) {
    text += fmt::format(" {:+d}", days_later);
  }
  return text;
}

std::string in_theme(const std::string& text, bool retro) {
  return retro ? upper_case(text) : text;
}

std::vector<std::string> shift_row(const schedule::Shift& shift, bool retro) {
  const weekday day{shift.date};
  return {calendar::day_key(shift.date),
          in_theme(std::string(k_weekdays[day.c_encoding()]), retro),
          time_text(shift),
          shift.hours ? format_two_decimals(*shift.hours) : "",
          in_theme(description_text(shift.description), retro),
          in_theme(std::string(schedule::state_name(shift.state)), retro)};
}

}  // namespace

std::string planned_line(const schedule::PlannedTotal& planned, bool retro) {
  return fmt::format(fmt::runtime(k_planned.in(retro)), format_two_decimals(planned.hours),
                     planned.shifts, (planned.shifts == 1 ? k_one_shift : k_shifts).in(retro));
}

ui::Table shift_table(const schedule::ShiftList& list, bool retro) {
  ui::Table table;
  table.title = k_title.in(retro);
  table.columns = {
      {"DATE", "highlight", ui::Justify::left}, {"DAY", "", ui::Justify::left},
      {"TIME", "", ui::Justify::left},          {"HOURS", "", ui::Justify::right},
      {"DETAILS", "dim", ui::Justify::left},    {"STATE", "", ui::Justify::left},
  };
  for (const schedule::ShiftWeek& week : list.weeks) {
    if (!table.rows.empty()) {
      table.rows.emplace_back(table.columns.size());
    }
    for (const schedule::Shift& shift : week.shifts) {
      table.rows.push_back(shift_row(shift, retro));
    }
    if (week.planned.shifts > 0) {
      // Runs on past DETAILS, so that a narrow terminal does not break it.
      table.running_rows.push_back(table.rows.size());
      table.rows.push_back({"", "", "", "", planned_line(week.planned, retro), ""});
    }
  }
  return table;
}

}  // namespace plivex::report

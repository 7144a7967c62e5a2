// SPDX-License-Identifier: MIT
#include "report/summary_notes.hpp"

#include "calendar/day_key.hpp"
#include "report/description.hpp"

namespace plivex::report {

std::string holiday_calendar_words(const contract::Country* country) {
  return country != nullptr ? "public holidays of " + std::string(country->name)
                            : std::string("no public holidays");
}

std::vector<std::string> summary_notes(const workdays::Summary& summary, bool retro) {
  std::vector<std::string> lines;
  if (!summary.holidays.empty()) {
    std::string line = "Public holidays:";
    const char* separator = " ";
    for (const contract::Holiday& holiday : summary.holidays) {
      line += separator + calendar::day_key(holiday.date) + " " + holiday.name;
      separator = ", ";
    }
    lines.push_back(std::move(line));
  }
  if (summary.weekly_target && summary.absent_days > 0) {
    const std::size_t off = summary.absence_days_off;
    lines.push_back(std::to_string(off) + (off == 1 ? " absence day" : " absence days") +
                    " taken off the target");
  }
  if (retro) {
    for (std::string& line : lines) {
      line = upper_case(line);
    }
  }
  return lines;
}

}  // namespace plivex::report

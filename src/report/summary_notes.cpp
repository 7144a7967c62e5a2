// SPDX-License-Identifier: MIT
#include "report/summary_notes.hpp"

#include "calendar/day_key.hpp"

namespace plivex::report {

// Words the parts of a summary that are not table figures: the phrase for its holiday calendar and
// the note lines, all taken from the given labels. A null country is valid and selects the
// no-holidays phrase.
std::string holiday_calendar_words(const contract::Country* country, const Labels& labels) {
  return country != nullptr ? labels.line(Label::holidays_of, country->name)
                            : std::string(labels.text(Label::no_holidays));
}

std::vector<std::string> summary_notes(const workdays::Summary& summary, const Labels& labels) {
  std::vector<std::string> lines;
  if (!summary.holidays.empty()) {
    std::string holidays;
    for (const contract::Holiday& holiday : summary.holidays) {
      if (!holidays.empty()) {
        holidays += labels.text(Label::holidays_note_separator);
      }
      holidays += calendar::day_key(holiday.date) + " " + holiday.name;
    }
    lines.push_back(labels.line(Label::holidays_note, holidays));
  }
  // With a target, absent days give a line even when none of them was taken off: 0 goes through
  // the counted label, as 2 does, and just 1 has its own text.
  if (summary.weekly_target && summary.absent_days > 0) {
    const std::size_t off = summary.absence_days_off;
    lines.push_back(off == 1 ? std::string(labels.text(Label::one_absence_day_off))
                             : labels.line(Label::absence_days_off, off));
  }
  return lines;
}

}  // namespace plivex::report

// SPDX-License-Identifier: MIT
#include "app/compose_shifts.hpp"

#include <sstream>

#include "app/session.hpp"
#include "ical/shift_calendar.hpp"
#include "report/shift_export.hpp"
#include "report/shift_view.hpp"

namespace plivex::app {

// Picks the form of the shift list by the request's format, which must be set because it is read
// unchecked. CSV and JSON are written to a stream whose text is returned at the end, and the
// calendar returns its own text at once. The other three share one view holding a table, which the
// output for that format renders later.
report::Document compose_shifts(const Composition& composition) {
  const schedule::ShiftList& shifts = composition.fetched.shifts;
  const Shell& shell = composition.session.shell;
  std::ostringstream out;
  switch (*composition.request.format) {
    case report::ExportFormat::csv:
      report::write_shifts_csv(out, shifts);
      break;
    case report::ExportFormat::json:
      report::write_shifts_json(out, shifts);
      break;
    case report::ExportFormat::ics:
      // The clock is read here, in the shell's time zone, so two exports of the same shifts can
      // differ in their stamp.
      return ical::shift_calendar(shifts, calendar::instant_at(shell.zone, shell.now()));
    case report::ExportFormat::table:
    case report::ExportFormat::text:
    case report::ExportFormat::xlsx:
      // Nothing to show of a period without a shift.
      return shifts.empty() ? report::View{}
                            : report::View{{report::shift_table(shifts, composition.look.labels)}};
  }
  return std::move(out).str();
}

}  // namespace plivex::app

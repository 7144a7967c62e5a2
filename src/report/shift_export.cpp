// SPDX-License-Identifier: MIT
#include "report/shift_export.hpp"

#include <array>
#include <optional>
#include <ostream>
#include <sstream>
#include <string_view>

#include "calendar/day_key.hpp"
#include "report/csv_writer.hpp"
#include "report/description.hpp"
#include "report/json_writer.hpp"
#include "report/number_format.hpp"

namespace plivex::report {
namespace {

// A shift's fields in the order both formats write them; none where the
// shift has no such value.
struct Field {
  // Goes into the JSON between quotes without escaping, so it must stay plain text that needs
  // none.
  std::string_view name;
  std::optional<std::string> value;
  // True when the value is already the text of a JSON number and is written without quotes. The
  // CSV ignores it.
  bool number = false;
};

std::optional<std::string> time_field(const std::optional<calendar::ZonedTime>& time) {
  if (!time) {
    return std::nullopt;
  }
  return calendar::iso_text(*time);
}

// The single place that sets the order of the fields. The JSON takes its member names from here,
// but the CSV header row is written out by hand in write_shifts_csv(), so a change here has to be
// made there too.
std::array<Field, 6> fields(const schedule::Shift& shift) {
  return {{
      {"date", calendar::day_key(shift.date)},
      {"start", time_field(shift.start)},
      {"end", time_field(shift.end)},
      {"hours",
       shift.hours ? std::optional(format_two_decimals(*shift.hours)) : std::nullopt, true},
      {"description", description_text(shift.description)},
      {"state", std::string(schedule::state_name(shift.state))},
  }};
}

// Keeps the order of the list, week by week, and sorts nothing itself: the output is oldest first
// only if the list is.
template <typename WriteShift>
void for_each_shift(const schedule::ShiftList& list, WriteShift write_shift) {
  for (const schedule::ShiftWeek& week : list.weeks) {
    for (const schedule::Shift& shift : week.shifts) {
      write_shift(shift);
    }
  }
}

void write_json_field(std::ostream& out, const Field& field) {
  if (!field.value) {
    out << "null";
  } else if (field.number) {
    out << *field.value;
  } else {
    write_json_string(out, *field.value);
  }
}

// Builds the whole text in memory before the file is touched, then passes it on in one piece. The
// view points into `content`, which therefore has to live until replace_file() returns.
template <typename Write>
files::WriteResult write_to_path(const std::string& path, const schedule::ShiftList& list,
                                 Write write) {
  std::ostringstream content;
  write(content, list);
  return files::replace_file(path, content.view());
}

}  // namespace

void write_shifts_csv(std::ostream& out, const schedule::ShiftList& list) {
  out << "date,start,end,hours,description,state\r\n";
  for_each_shift(list, [&out](const schedule::Shift& shift) {
    bool first = true;
    for (const Field& field : fields(shift)) {
      out << (first ? "" : ",");
      first = false;
      // A missing value still takes up its place, so that each row has six fields. A shift without
      // start, end and hours has four commas in a row after its date.
      write_csv_field(out, field.value.value_or(""));
    }
    out << "\r\n";
  });
}

void write_shifts_json(std::ostream& out, const schedule::ShiftList& list) {
  bool first_shift = true;
  out << '[';
  for_each_shift(list, [&](const schedule::Shift& shift) {
    // The comma goes before each object but the first, so none is left over after the last. The
    // flag lives outside the lambda because it has to carry over from one shift to the next.
    out << (first_shift ? "\n    {" : ",\n    {");
    first_shift = false;
    bool first = true;
    for (const Field& field : fields(shift)) {
      out << (first ? "\n        \"" : ",\n        \"") << field.name << "\": ";
      first = false;
      write_json_field(out, field);
    }
    out << "\n    }";
  });
  // The flag is still set when no shift was written, which also covers weeks that hold no shifts;
  // the result is then "[]" and a line break.
  out << (first_shift ? "]\n" : "\n]\n");
}

files::WriteResult write_shifts_csv(const std::string& path, const schedule::ShiftList& list) {
  // The lambda picks the overload that takes a stream; the bare name stands for both overloads,
  // and the template could not deduce its type from it.
  return write_to_path(path, list, [](std::ostream& out, const schedule::ShiftList& shifts) {
    write_shifts_csv(out, shifts);
  });
}

files::WriteResult write_shifts_json(const std::string& path, const schedule::ShiftList& list) {
  return write_to_path(path, list, [](std::ostream& out, const schedule::ShiftList& shifts) {
    write_shifts_json(out, shifts);
  });
}

}  // namespace plivex::report

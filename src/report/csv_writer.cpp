// SPDX-License-Identifier: MIT
#include "report/csv_writer.hpp"

#include <ostream>
#include <sstream>
#include <string_view>

#include "calendar/day_key.hpp"
#include "report/description.hpp"
#include "report/number_format.hpp"

namespace plivex::report {

void write_csv_field(std::ostream& out, std::string_view field) {
  if (field.find_first_of(",\"\r\n") == std::string_view::npos) {
    out << field;
    return;
  }
  out << '"';
  for (char c : field) {
    out << c;
    // Doubling applies only inside a quoted field: say "hi" is written as "say ""hi""".
    if (c == '"') {
      out << '"';
    }
  }
  out << '"';
}

void write_csv(std::ostream& out, const workdays::WorkDays& days) {
  out << "Date,Hours,Details\r\n";
  for (const auto& [date, day] : days.oldest_first()) {
    out << calendar::day_key(date) << ',';
    write_csv_field(out, format_two_decimals(day.hours));
    out << ',';
    // A description may hold commas or line breaks; unquoted, they would split the row into extra
    // columns or rows.
    write_csv_field(out, description_text(day.text));
    out << "\r\n";
  }
}

files::WriteResult write_csv(const std::string& path, const workdays::WorkDays& days) {
  std::ostringstream content;
  // The export is complete in memory before the target is touched. The view points into the
  // stream's buffer, so `content` must outlive the call.
  write_csv(content, days);
  return files::replace_file(path, content.view());
}

}  // namespace plivex::report

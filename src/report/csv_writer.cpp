// SPDX-License-Identifier: MIT
#include "report/csv_writer.hpp"

#include <algorithm>
#include <ostream>
#include <sstream>
#include <string_view>

#include "report/description.hpp"
#include "report/number_format.hpp"

namespace plivex::report {
namespace {

void write_field(std::ostream& out, std::string_view field) {
  if (field.find_first_of(",\"\r\n") == std::string_view::npos) {
    out << field;
    return;
  }
  out << '"';
  for (char c : field) {
    out << c;
    if (c == '"') {
      out << '"';
    }
  }
  out << '"';
}

}  // namespace

std::vector<const workdays::WorkDays::Entry*> ascending_days(const workdays::WorkDays& days) {
  std::vector<const workdays::WorkDays::Entry*> sorted;
  sorted.reserve(days.size());
  for (const auto& entry : days) {
    sorted.push_back(&entry);
  }
  std::sort(sorted.begin(), sorted.end(),
            [](const auto* a, const auto* b) { return a->first < b->first; });
  return sorted;
}

void write_csv(std::ostream& out, const workdays::WorkDays& days) {
  out << "Date,Hours,Details\r\n";
  for (const auto* entry : ascending_days(days)) {
    write_field(out, entry->first);
    out << ',';
    write_field(out, format_two_decimals(entry->second.hours));
    out << ',';
    write_field(out, description_text(entry->second.text));
    out << "\r\n";
  }
}

files::WriteError write_csv(const std::string& path, const workdays::WorkDays& days) {
  std::ostringstream content;
  write_csv(content, days);
  return files::replace_file(path, content.view());
}

}  // namespace plivex::report

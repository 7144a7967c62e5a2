// SPDX-License-Identifier: MIT
#include <sstream>

#include <nlohmann/json.hpp>
#include "csv_reader.hpp"

#include "calendar/day_key.hpp"
#include "fuzz_targets.hpp"
#include "report/csv_writer.hpp"
#include "report/description.hpp"
#include "report/number_format.hpp"
#include "work_days_input.hpp"

namespace plivex::fuzz {

// Turns the input into work days, exports them with write_csv and reads the text back with
// read_csv, whose strict rules make malformed output fail. Each row is then compared with the day
// it was written from.
void fuzz_write_csv(const std::uint8_t* data, std::size_t size) {
  const workdays::WorkDays days = work_days_from_input(data, size);
  std::ostringstream out;
  report::write_csv(out, days);
  const auto rows = read_csv(out.str());
  require(rows.has_value(), "the CSV export reads as CSV");
  require(rows->size() == days.size() + 1, "a header row, then one row per day");
  require(rows->front() == std::vector<std::string>{"Date", "Hours", "Details"}, "the header row");

  std::size_t i = 0;
  std::string previous_key;
  for (const auto& [date, day] : days.oldest_first()) {
    // Incremented before use, so row 0, the header, is skipped; the row count checked above keeps
    // the index in range.
    const auto& row = (*rows)[++i];
    require(row.size() == 3, "a day's row has three fields");
    require(row[0] == calendar::day_key(date), "every day under its day key");
    // Strictly greater, so a repeated day fails as well as one out of order.
    require(row[0] > previous_key, "days oldest first");
    previous_key = row[0];
    require(row[1] == report::format_two_decimals(day.hours), "hours with two decimals");
    require(row[2] == report::description_text(day.text), "texts byte for byte");
  }
}

}  // namespace plivex::fuzz

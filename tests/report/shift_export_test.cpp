// SPDX-License-Identifier: MIT
#include "report/shift_export.hpp"

#include <sstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "schedule/shift_sample.hpp"
#include "support/temp_dir.hpp"
#include "support/write_results.hpp"

namespace plivex::report {
namespace {

// Checks the CSV and JSON exports of a shift list, both as exact text and as files. The two
// helpers run the stream forms of the writers into a string. The text tests compare those strings
// with literals, and the last test uses them as the expected content of what the path forms write.
// Both formats give the same six fields per shift in the same order, and differ in how they show a
// missing value: an empty field in CSV, null in JSON.
std::string csv(const schedule::ShiftList& list) {
  std::ostringstream out;
  write_shifts_csv(out, list);
  return out.str();
}

std::string json(const schedule::ShiftList& list) {
  std::ostringstream out;
  write_shifts_json(out, list);
  return out.str();
}

// The shift of 28 March crosses the change to summer time: 22:00 at +01:00 to 06:00 at +02:00 is 7
// hours, not the 8 that the clock times suggest. A description with a comma or quotes is quoted as
// a whole with its inner quotes doubled. The absent day leaves start, end and hours empty, while
// the last shift has hours but no end.
TEST(ShiftsCsv, OneRowPerShiftTimesWithTheirOffsets) {
  EXPECT_EQ(csv(schedule::testing::sample_list()),
            "date,start,end,hours,description,state\r\n"
            "2026-03-25,2026-03-25T07:00:00+01:00,2026-03-25T14:30:00+01:00,7.50,"
            "Kasse \u2013 \u00c6bleg\u00e5rden,worked\r\n"
            "2026-03-26,2026-03-26T22:00:00+01:00,2026-03-27T06:00:00+01:00,8.00,Nat,planned\r\n"
            "2026-03-28,2026-03-28T22:00:00+01:00,2026-03-29T06:00:00+02:00,7.00,"
            "\"Lager, \"\"\u00d8\"\"\",planned\r\n"
            "2026-03-30,,,,Ferie,absent\r\n"
            "2026-03-31,2026-03-31T08:00:00+02:00,2026-03-31T15:30:00+02:00,7.50,stra\u00dfe,"
            "planned\r\n"
            "2026-04-01,2026-04-01T08:00:00+02:00,,4.00,PLANNED,planned\r\n");
  EXPECT_EQ(csv({}), "date,start,end,hours,description,state\r\n");
}

TEST(ShiftsJson, AnArrayOfObjectsInTheCsvsOrder) {
  const auto list = schedule::testing::list_of(R"([
      {"StartTime": "2026-03-25T07:00", "EndTime": "2026-03-25T14:30", "ActivityName": "K\u00e6"},
      {"Date": "2026-03-30", "IsAbsent": true, "ActivityName": "Ferie"}])");
  // Compared as text because parsing would lose the second decimal of 7.50 and the escaping of
  // non-ASCII letters.
  EXPECT_EQ(json(list),
            "[\n"
            "    {\n"
            "        \"date\": \"2026-03-25\",\n"
            "        \"start\": \"2026-03-25T07:00:00+01:00\",\n"
            "        \"end\": \"2026-03-25T14:30:00+01:00\",\n"
            "        \"hours\": 7.50,\n"
            "        \"description\": \"K\\u00e6\",\n"
            "        \"state\": \"worked\"\n"
            "    },\n"
            "    {\n"
            "        \"date\": \"2026-03-30\",\n"
            "        \"start\": null,\n"
            "        \"end\": null,\n"
            "        \"hours\": null,\n"
            "        \"description\": \"Ferie\",\n"
            "        \"state\": \"absent\"\n"
            "    }\n"
            "]\n");
  EXPECT_EQ(json({}), "[]\n");
  // The whole sample reads back as JSON, every object's members in order.
  const auto parsed = nlohmann::ordered_json::parse(json(schedule::testing::sample_list()));
  // Indexing a const JSON array past its end is undefined, so the size is settled before parsed[2]
  // is read.
  ASSERT_EQ(parsed.size(), 6U);
  for (const auto& shift : parsed) {
    // Only ordered_json keeps the members as written; the default json type sorts them by name,
    // which would hide a wrong order.
    std::vector<std::string> names;
    for (const auto& [name, value] : shift.items()) {
      names.push_back(name);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"date", "start", "end", "hours", "description",
                                               "state"}));
  }
  EXPECT_EQ(parsed[2]["description"], "Lager, \"\u00d8\"");
}

TEST(ShiftExport, PathFormsReplaceTheFile) {
  plivex::testing::TempDir dir;
  const auto list = schedule::testing::sample_list();
  const auto csv_path = (dir / "shifts.csv").string();
  const auto json_path = (dir / "shifts.json").string();
  // A failed write ends the test here, before the files are read back.
  ASSERT_EQ(write_shifts_csv(csv_path, list), files::WriteResult::written());
  ASSERT_EQ(write_shifts_json(json_path, list), files::WriteResult::written());
  EXPECT_EQ(plivex::testing::read_file(csv_path), csv(list));
  EXPECT_EQ(plivex::testing::read_file(json_path), json(list));
}

}  // namespace
}  // namespace plivex::report

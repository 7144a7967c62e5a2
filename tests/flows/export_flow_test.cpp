// SPDX-License-Identifier: MIT
// "Export hours worked" end to end: each format under its default name, a
// typed name, the ways of writing nothing, and a name that cannot be written.
#include <gtest/gtest.h>

#include <sstream>

#include "flows/flow_steps.hpp"

namespace plivex::testing::export_flow_test {
namespace {

// Fetched out of date order, so the CSV's sorting and the JSON's fetch order
// both show.
const nlohmann::json k_records = nlohmann::json::array({
    {{"Date", "2025-03-06T09:00:00"},
     {"ActualShiftHours", 7.5},
     {"ActualShiftText", "till, back room"}},
    {{"Date", "2025-03-04T09:00:00"},
     {"ActualShiftHours", 8},
     {"ActivityName", "the \"east\" door"}},
    {{"Date", "2025-03-05T09:00:00"}, {"ActualShiftHours", 2}, {"ActualShiftText", "caf\u00e9"}},
});

// Rows are sorted by date although the records arrive as 6, 4, 5 March. Hours always carry two
// decimals, so 8 becomes 8.00. A field is quoted only when it holds a comma or a quote, and inner
// quotes are doubled; the é is expected as the character itself.
constexpr std::string_view k_csv =
    "Date,Hours,Details\r\n"
    "2025-03-04,8.00,\"the \"\"east\"\" door\"\r\n"
    "2025-03-05,2.00,caf\u00e9\r\n"
    "2025-03-06,7.50,\"till, back room\"\r\n";

constexpr std::string_view k_json = R"({
    "2025-03-06": {
        "hours": 7.5,
        "text": "till, back room"
    },
    "2025-03-04": {
        "hours": 8.0,
        "text": "the \"east\" door"
    },
    "2025-03-05": {
        "hours": 2.0,
        "text": "caf\u00e9"
    }
})";

// These double as indexes into k_extensions in the test, so both must follow the order of the
// format list.
constexpr int k_format_csv = 0;
constexpr int k_format_json = 1;
constexpr int k_format_xlsx = 2;

// What the user does at the format and file-name prompts.
struct ExportStep {
  const char* name;
  int format;                            // steps down the format list, or -1 to cancel it
  // An empty string differs from nullopt: it clears the default and confirms an empty name.
  std::optional<std::string> file_name;  // typed over the default; nullopt keeps it
  bool cancel_file_name;
  // Compared with whole screen lines, so it must be the complete text.
  const char* result;  // the line shown, or "" for none
};

class ExportFlow : public ::testing::TestWithParam<bool> {};

// One session runs every step in turn, so files pile up in the working directory and are checked
// together after plivex has ended. Each step must come back to the main menu, because the next one
// starts by picking from it.
TEST_P(ExportFlow, WritesEachFormatAndNothingWhenToldNot) {
  const bool retro = GetParam();
  DemoSession session(k_records, retro);
  auto& [service, launch, plivex, flow] = session;
  const auto menu = themed(retro, "SELECT ACTION:", "What would you like to do?");
  const auto format_prompt = themed(retro, "SELECT EXPORT FORMAT:", "Select export format:");
  const auto name_prompt = themed(retro, "ENTER FILENAME:", "Enter filename:");
  const std::string stem = "plivex_export_20250301_20250310.";

  // The typed step shows that the chosen format decides the content, not the extension: mine.txt
  // must equal the CSV.
  const ExportStep steps[] = {
      {"csv",
       k_format_csv,
       {},
       false,
       "DATA EXPORTED SUCCESSFULLY TO: plivex_export_20250301_20250310.csv"},
      {"json",
       k_format_json,
       {},
       false,
       "DATA EXPORTED SUCCESSFULLY TO: plivex_export_20250301_20250310.json"},
      {"xlsx",
       k_format_xlsx,
       {},
       false,
       "DATA EXPORTED SUCCESSFULLY TO: plivex_export_20250301_20250310.xlsx"},
      {"typed", k_format_csv, "mine.txt", false, "DATA EXPORTED SUCCESSFULLY TO: mine.txt"},
      {"empty name", k_format_json, "", false, ""},
      {"cancelled name", k_format_xlsx, {}, true, ""},
      {"cancelled format", -1, {}, false, ""},
      {"missing directory", k_format_csv, "missing/out.csv", false,
       "ERROR SAVING FILE: No such file or directory: 'missing/out.csv'"},
  };
  const char* const k_extensions[] = {"csv", "json", "xlsx"};
  ASSERT_TRUE(flow.expect(menu)) << plivex->screen();
  for (const auto& step : steps) {
    SCOPED_TRACE(step.name);
    flow.pick(k_menu_export);
    enter_custom_range(flow, retro, "2025-03-01", "2025-03-10");
    ASSERT_TRUE(flow.expect(format_prompt)) << plivex->screen();
    if (step.format < 0) {
      flow.type(keys::ctrl_c);
    } else {
      flow.pick(step.format);
      ASSERT_TRUE(flow.expect(name_prompt)) << plivex->screen();
      // The default name must be on show before it is kept, replaced or cancelled. A cancelled
      // format never gets here, so -1 is never used as an index.
      ASSERT_TRUE(flow.expect(stem + k_extensions[step.format])) << plivex->screen();
      if (step.cancel_file_name) {
        flow.type(keys::ctrl_c);
      } else if (step.file_name) {
        flow.answer(*step.file_name);
      } else {
        flow.type(keys::enter);
      }
    }
    // Waiting for the menu first means the step is over when the screen is read.
    ASSERT_TRUE(flow.expect(menu)) << plivex->screen();
    if (*step.result != '\0') {
      std::istringstream lines(plivex->screen());
      std::string line;
      bool found = false;
      while (std::getline(lines, line)) {
        // Each result text is different, so a line left on screen by an earlier step cannot
        // satisfy this one.
        found = found || line == step.result;
      }
      EXPECT_TRUE(found) << plivex->screen();
    }
  }
  flow.pick(k_menu_leave);
  EXPECT_EQ(plivex->wait_exit(k_flow_wait), 0);

  // Silent steps printed nothing: one line for each step that has one.
  const std::string shown = without_escapes(plivex->raw_output());
  std::size_t results = 0;
  for (const std::string_view line : {"DATA EXPORTED SUCCESSFULLY TO: ", "ERROR SAVING FILE: "}) {
    // Line breaks are gone from this text, so results are counted by their opening words.
    for (auto at = shown.find(line); at != std::string::npos; at = shown.find(line, at + 1)) {
      ++results;
    }
  }
  // Four exports succeed (csv, json, xlsx, mine.txt) and one fails; the other three steps add
  // nothing.
  EXPECT_EQ(results, 5u);

  // The comparison is ordered, so the names stand alphabetically and config.json, present only in
  // the normal theme, goes first.
  std::vector<std::string> want_files = {"mine.txt", stem + "csv", stem + "json", stem + "xlsx"};
  if (!retro) {
    want_files.insert(want_files.begin(), "config.json");
  }
  EXPECT_EQ(file_names(launch.work_dir.path()), want_files);
  EXPECT_EQ(read_file(launch.work_dir / (stem + "csv")), k_csv);
  EXPECT_EQ(read_file(launch.work_dir / "mine.txt"), k_csv);
  EXPECT_EQ(read_file(launch.work_dir / (stem + "json")), k_json);
  // An xlsx file is a ZIP archive, so only the signature that opens one is checked here.
  EXPECT_EQ(read_file(launch.work_dir / (stem + "xlsx")).substr(0, 4), "PK\x03\x04");
}

INSTANTIATE_TEST_SUITE_P(Flows, ExportFlow, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Retro" : "Normal"; });

}  // namespace
}  // namespace plivex::testing::export_flow_test

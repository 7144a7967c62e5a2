// SPDX-License-Identifier: MIT
#include "report/xlsx_writer.hpp"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "report/workbook_dump.hpp"
#include "support/dates.hpp"
#include "support/temp_dir.hpp"
#include "support/write_results.hpp"

namespace plivex::report {
namespace {

namespace fs = std::filesystem;

// Prints the workbook's sheets, then each cell as row, column, type, bold
// and the repr of its value.
constexpr const char* k_dump_script = R"(import sys, openpyxl
book = openpyxl.load_workbook(sys.argv[1])
print(book.sheetnames)
for row in book.active.iter_rows():
    for cell in row:
        print(cell.coordinate, cell.data_type, bool(cell.font.b), repr(cell.value))
)";

// Lists the active sheet through openpyxl. Unlike a listing that skips blanks, the script also
// prints cells without a value, as None, which the test of infinite hours relies on.
std::string dump_workbook(const plivex::testing::TempDir& dir, const std::string& path) {
  return testing::run_python_on(dir, k_dump_script, path);
}

TEST(XlsxWriter, OneSheetBoldHeaderTextAndNumberCellsOldestFirst) {
  if (!testing::have_openpyxl()) {
    GTEST_SKIP() << "python3-openpyxl is not installed";
  }
  workdays::WorkDays days;
  // Added before 1 March on purpose, to show that rows are ordered by date and not by insertion.
  // The details look like a formula and must stay text.
  days.add(plivex::testing::date("2024-03-02"), {7.5, "=1+1"});
  // One third has no short decimal form, so it shows whether the hours keep full double precision;
  // the text mixes non-ASCII letters, an emoji, quotes and a tab.
  days.add(plivex::testing::date("2024-03-01"), {1.0 / 3.0, "Tr\u00e6ning \U0001F600, \"x\"\ttab"});
  days.add(plivex::testing::date("2024-03-03"),
           {-2.0, workdays::Description(nlohmann::ordered_json{{"code", 3}})});
  plivex::testing::TempDir dir;
  auto path = (dir / "out.xlsx").string();

  ASSERT_EQ(write_xlsx(path, days), files::WriteResult::written());

  // Type s on C3 proves that =1+1 was stored as a string, since openpyxl reports formulas as type
  // f. The tab appears as a backslash and t because the script prints Python's repr, and the JSON
  // description arrives as compact text.
  EXPECT_EQ(dump_workbook(dir, path),
            "['Worked Hours']\n"
            "A1 s True 'Date'\n"
            "B1 s True 'Hours'\n"
            "C1 s True 'Details'\n"
            "A2 s False '2024-03-01'\n"
            "B2 n False 0.3333333333333333\n"
            "C2 s False 'Tr\u00e6ning \U0001F600, \"x\"\\ttab'\n"
            "A3 s False '2024-03-02'\n"
            "B3 n False 7.5\n"
            "C3 s False '=1+1'\n"
            "A4 s False '2024-03-03'\n"
            "B4 n False -2\n"
            "C4 s False '{\"code\":3}'\n");
}

TEST(XlsxWriter, ReplacesAnExistingFileWithTheUsualPermissions) {
  plivex::testing::TempDir dir;
  auto path = (dir / "out.xlsx").string();
  plivex::testing::write_file(path, "old");
  workdays::WorkDays days;
  days.add(plivex::testing::date("2024-03-01"), {8.0, "WORKED"});
  // A second path that does not exist yet, so that both replacing and creating are covered.
  auto fresh = (dir / "new.xlsx").string();

  ASSERT_EQ(write_xlsx(path, days), files::WriteResult::written());
  ASSERT_EQ(write_xlsx(fresh, days), files::WriteResult::written());

  // A workbook is a zip archive, which begins with PK, so the old content is gone.
  EXPECT_EQ(plivex::testing::read_file(path).substr(0, 2), "PK");
  // The umask can only be read by setting it, so it is set to 0 and put back at once.
  mode_t mask = ::umask(0);
  ::umask(mask);
  // A umask of 022, for example, gives 0644: what an ordinarily created file would have.
  EXPECT_EQ(fs::status(fresh).permissions(), static_cast<fs::perms>(0666 & ~mask));
  // Exactly the two targets may remain, with no temporary file next to them.
  EXPECT_EQ(plivex::testing::file_names(dir.path()),
            (std::vector<std::string>{"new.xlsx", "out.xlsx"}));
}

TEST(XlsxWriter, ControlCharacterFailsAndLeavesTheOldFileAlone) {
  plivex::testing::TempDir dir;
  auto path = (dir / "out.xlsx").string();
  plivex::testing::write_file(path, "old");
  workdays::WorkDays days;
  // Tab, carriage return and line feed are the control characters XML allows, so this day must
  // pass.
  days.add(plivex::testing::date("2024-03-01"), {8.0, "fine\ttab\r\n"});
  days.add(plivex::testing::date("2024-03-02"), {8.0, "bell\x07"});

  // The message names 2 March, which shows that the first day's whitespace was accepted.
  EXPECT_EQ(write_xlsx(path, days),
            files::WriteResult::failed("Control character U+0007 in the details of 2024-03-02 "
                                       "cannot be stored in a workbook"));
  // A failed write must cost the user nothing: the earlier file keeps its content and no partial
  // file appears beside it.
  EXPECT_EQ(plivex::testing::read_file(path), "old");
  EXPECT_EQ(plivex::testing::file_names(dir.path()), std::vector<std::string>{"out.xlsx"});
}

TEST(XlsxWriter, InfiniteAndNanHoursLeaveTheCellEmpty) {
  if (!testing::have_openpyxl()) {
    GTEST_SKIP() << "python3-openpyxl is not installed";
  }
  plivex::testing::TempDir dir;
  auto path = (dir / "out.xlsx").string();
  workdays::WorkDays days;
  // Hours from a service can add up past the largest double.
  days.add(plivex::testing::date("2024-03-01"), {1e308 + 1e308, "inf"});
  // NaN is added directly; both values lack a numeric form that a cell could hold.
  days.add(plivex::testing::date("2024-03-02"), {std::nan(""), "nan"});

  ASSERT_EQ(write_xlsx(path, days), files::WriteResult::written());
  const std::string dump = dump_workbook(dir, path);
  // Only the number is left out. The row stays, as the details in C3 show, and the write still
  // succeeds.
  EXPECT_NE(dump.find("B2 n False None"), std::string::npos) << dump;
  EXPECT_NE(dump.find("B3 n False None"), std::string::npos) << dump;
  EXPECT_NE(dump.find("C3 s False 'nan'"), std::string::npos) << dump;
}

TEST(XlsxWriter, LibraryFailureLeavesNoFileBehind) {
  plivex::testing::TempDir dir;
  auto path = (dir / "out.xlsx").string();
  workdays::WorkDays days;
  days.add(plivex::testing::date("2024-03-01"),
           {8.0, std::string(40000, 'x')});  // beyond a cell's limit

  const files::WriteResult result = write_xlsx(path, days);
  // Checked first because the reason below is only meaningful for a failure.
  ASSERT_FALSE(result.ok());
  // The wording before the colon is left open; what is fixed is that the message ends with the
  // quoted path.
  EXPECT_TRUE(result.reason().ends_with(": '" + path + "'")) << result.reason();
  // The target did not exist before, so an empty directory means that neither it nor a temporary
  // file was left.
  EXPECT_TRUE(plivex::testing::file_names(dir.path()).empty());
}

}  // namespace
}  // namespace plivex::report

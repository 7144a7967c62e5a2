// SPDX-License-Identifier: MIT
#include "report/export.hpp"

#include <filesystem>

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "support/temp_dir.hpp"

namespace plivex::report {
namespace {

// Checks exports whose format is given as a string: the default file name, the content written for
// each format, and the error text returned when writing fails. write_export returns an empty
// optional on success and a message with the cause and the path otherwise. The export tests share
// the single day built here.
workdays::WorkDays one_day() {
  workdays::WorkDays days;
  days.add("2024-03-01", {8.0, "WORKED"});
  return days;
}

TEST(DefaultFileName, DatesWithoutDashesAndLowerCaseFormat) {
  EXPECT_EQ(default_file_name("2024-03-01", "2024-03-31", "CSV"),
            "plivex_export_20240301_20240331.csv");
  EXPECT_EQ(default_file_name("2023-12-31", "2024-01-01", "XLSX"),
            "plivex_export_20231231_20240101.xlsx");
}

TEST(WriteExport, ContentFollowsTheFormatNotTheName) {
  plivex::testing::TempDir dir;
  struct Case {
    const char* format;
    std::string want_start;
  };
  // `PK` opens the ZIP archive that an XLSX file is. A format string that is none of the three
  // known ones is written as JSON.
  const Case cases[] = {{"CSV", "Date,Hours"}, {"JSON", "{\n"}, {"XLSX", "PK"}, {"other", "{\n"}};
  for (const auto& c : cases) {
    auto path = (dir / (std::string(c.format) + ".txt")).string();
    // Stops the test on a failed write, before a file that may not exist is read.
    ASSERT_EQ(write_export(c.format, path, one_day()), std::nullopt) << c.format;
    EXPECT_TRUE(plivex::testing::read_file(path).starts_with(c.want_start)) << c.format;
  }
}

TEST(WriteExport, FailuresNameTheCauseAndThePath) {
  plivex::testing::TempDir dir;
  auto locked = (dir / "locked").string();
  plivex::testing::write_file(locked, "old");
  ::chmod(locked.c_str(), 0444);
  // Mode bits do not hold root back, so the locked case is checked for other users only.
  bool permissions_apply = ::geteuid() != 0;

  for (const char* format : {"CSV", "JSON", "XLSX"}) {
    auto missing = (dir / "missing" / "out.file").string();
    EXPECT_EQ(write_export(format, missing, one_day()),
              "No such file or directory: '" + missing + "'")
        << format;
    if (permissions_apply) {
      EXPECT_EQ(write_export(format, locked, one_day()), "Permission denied: '" + locked + "'")
          << format;
      // The old content must survive the refused write.
      EXPECT_EQ(plivex::testing::read_file(locked), "old") << format;
    }
  }
  // Opening `/dev/full` succeeds and writing to it fails, so an error check at opening alone would
  // miss this.
  for (const char* format : {"CSV", "JSON"}) {
    EXPECT_EQ(write_export(format, "/dev/full", one_day()), "No space left on device: '/dev/full'")
        << format;
  }
  auto directory = dir.path().string();
  EXPECT_EQ(write_export("XLSX", directory, one_day()), "Is a directory: '" + directory + "'");
}

}  // namespace
}  // namespace plivex::report

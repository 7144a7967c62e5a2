// SPDX-License-Identifier: MIT
#include "report/export_format.hpp"

#include <filesystem>

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "support/dates.hpp"
#include "support/temp_dir.hpp"
#include "support/write_results.hpp"
#include "workdays/local_date_time.hpp"

namespace plivex::report {
namespace {

// Writes the days in `format` to `path`, as an export does.
files::WriteResult write_export(ExportFormat format, const std::string& path,
                                const workdays::WorkDays& days) {
  // An empty period and a default look are enough here: the callers check only how the file starts
  // or how the write ended.
  const workdays::Period period{};
  const Look look;
  return write_document(path, days_document(format, {period, days, look}), look.width);
}

// The format's command-line word, used here to name files and failures.
std::string_view extension(ExportFormat format) { return format_row(format).word; }

workdays::WorkDays one_day() {
  workdays::WorkDays days;
  days.add(plivex::testing::date("2024-03-01"), {8.0, "WORKED"});
  return days;
}

// The time of day is dropped, and a year below 1000 is padded to four digits, so 999-01-02 becomes
// 09990102.
TEST(DefaultFileName, DatesWithoutDashesAndLowerCaseFormat) {
  using plivex::testing::local;
  EXPECT_EQ(
      default_file_name({local(2024, 3, 1, 9, 30), local(2024, 3, 31, 23, 59)}, ExportFormat::csv),
      "plivex_export_20240301_20240331.csv");
  EXPECT_EQ(default_file_name({local(2023, 12, 31), local(2024, 1, 1)}, ExportFormat::xlsx),
            "plivex_export_20231231_20240101.xlsx");
  EXPECT_EQ(default_file_name({local(999, 1, 2), local(2024, 1, 1)}, ExportFormat::json),
            "plivex_export_09990102_20240101.json");
}

TEST(WriteExport, ContentFollowsTheFormatNotTheName) {
  plivex::testing::TempDir dir;
  struct Case {
    ExportFormat format;
    std::string want_start;
  };
  // An .xlsx file is a ZIP archive, hence the "PK" at its start.
  const Case cases[] = {
      {ExportFormat::csv, "Date,Hours"}, {ExportFormat::json, "{\n"}, {ExportFormat::xlsx, "PK"}};
  for (const auto& c : cases) {
    // Every file is named .txt, so the name can't be what picks the content.
    auto path = (dir / (std::string(extension(c.format)) + ".txt")).string();
    ASSERT_EQ(write_export(c.format, path, one_day()), files::WriteResult::written())
        << extension(c.format);
    EXPECT_TRUE(plivex::testing::read_file(path).starts_with(c.want_start)) << extension(c.format);
  }
}

// Plain text keeps no blank at the end of a line, a table's padding or a
// text's own; the blanks inside lines stay.
TEST(PlainText, EndsNoLineInABlank) {
  ui::Table table;
  table.columns = {{"DAY", "", ui::Justify::left}, {"NOTE", "", ui::Justify::left}};
  table.rows = {{"Mon", "a long note"}, {"Tue", ""}};
  // The last block is nothing but blanks: it must still give a line, an empty one. The "Tue" row
  // has an empty note, so its padding has to go too.
  const View view{{table, ui::literal("two  blanks  "), ui::literal("   ")}};
  EXPECT_EQ(plain_text(view, 80),
            " DAY  NOTE\n"
            " Mon  a long note\n"
            " Tue\n"
            "two  blanks\n"
            "\n");
}

TEST(ExportFormats, DialogueLabelsAndCommandLineNames) {
  std::vector<std::string_view> labels;
  for (const FormatRow& row : export_formats()) {
    // A row without a label is left out of the label list, yet its word must still lead back to
    // its format.
    if (!row.label.empty()) {
      labels.push_back(row.label);
    }
    EXPECT_EQ(format_named(row.word), row.format);
  }
  EXPECT_EQ(labels, (std::vector<std::string_view>{"CSV", "JSON", "XLSX"}));
  // Names match in lower case and in full only, so neither "CSV" nor "xls" finds a format.
  EXPECT_EQ(format_named("CSV"), std::nullopt);
  EXPECT_EQ(format_named("xls"), std::nullopt);
}

TEST(WriteExport, FailuresNameTheCauseAndThePath) {
  plivex::testing::TempDir dir;
  auto locked = (dir / "locked").string();
  plivex::testing::write_file(locked, "old");
  ::chmod(locked.c_str(), 0444);
  // Root may write to a file despite mode 0444, so the locked case is checked only for other
  // users.
  bool permissions_apply = ::geteuid() != 0;

  for (const auto format : {ExportFormat::csv, ExportFormat::json, ExportFormat::xlsx}) {
    const int shown = static_cast<int>(format);
    // The parent folder doesn't exist, so the write must fail rather than create it.
    auto missing = (dir / "missing" / "out.file").string();
    EXPECT_EQ(write_export(format, missing, one_day()),
              files::WriteResult::failed("No such file or directory: '" + missing + "'"))
        << shown;
    if (permissions_apply) {
      EXPECT_EQ(write_export(format, locked, one_day()),
                files::WriteResult::failed("Permission denied: '" + locked + "'"))
          << shown;
      // A refused write must leave the old content as it was.
      EXPECT_EQ(plivex::testing::read_file(locked), "old") << shown;
    }
  }
  for (const auto format : {ExportFormat::csv, ExportFormat::json}) {
    // On Linux /dev/full opens normally and fails when data is written, so the error has to be
    // caught after the open, possibly as late as the flush of a small buffered document.
    EXPECT_EQ(write_export(format, "/dev/full", one_day()),
              files::WriteResult::failed("No space left on device: '/dev/full'"))
        << static_cast<int>(format);
  }
  // The temporary folder itself is the target: it exists, but can't be written as a file.
  auto directory = dir.path().string();
  EXPECT_EQ(write_export(ExportFormat::xlsx, directory, one_day()),
            files::WriteResult::failed("Is a directory: '" + directory + "'"));
}

}  // namespace
}  // namespace plivex::report

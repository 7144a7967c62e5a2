// SPDX-License-Identifier: MIT
#include "report/csv_writer.hpp"

#include <sstream>

#include <gtest/gtest.h>

#include "report/sample_days.hpp"
#include "support/temp_dir.hpp"
#include "support/write_results.hpp"

namespace plivex::report {
namespace {

// Checks the CSV writer byte for byte, through a stream and through a path, against one expected
// text. The sample days go in out of date order, and the text lists them by date. A field with a
// comma, quote or line break is quoted and its inner quotes doubled, other control characters pass
// unchanged, and 1e-05 hours round to 0.00.
const char* const k_sample_csv =
    "Date,Hours,Details\r\n"
    "2024-03-01,8.00,\"Say \"\"hi\"\"\r\nnext\"\r\n"
    "2024-03-02,7.50,\"Shift, late\"\r\n"
    "2024-03-03,-2.00,del\x7f bell\x07 bs\b ff\f tab\t / back\\\r\n"
    "2024-03-04,0.00,Tr\u00e6ning stra\u00dfe \U0001F600\r\n"
    "2024-03-05,10000000000000000.00,"
    "\"{\"\"code\"\":[1,2.5,null,true],\"\"note\"\":\"\"\u00e9\"\",\"\"none\"\":{}}\"\r\n"
    "2024-03-06,0.00,  =1+1\r\n";

std::string csv_of(const workdays::WorkDays& days) {
  std::ostringstream out;
  write_csv(out, days);
  return out.str();
}

TEST(CsvWriter, WritesExactBytesOldestDayFirst) {
  EXPECT_EQ(csv_of(testing::sample_days()), k_sample_csv);
}

TEST(CsvWriter, NoDaysGivesTheHeaderRowOnly) {
  EXPECT_EQ(csv_of(workdays::WorkDays{}), "Date,Hours,Details\r\n");
}

TEST(CsvWriter, PathOverloadReplacesAnExistingFile) {
  plivex::testing::TempDir dir;
  auto path = (dir / "out.csv").string();
  // Longer than the sample, so bytes left over from the old content would show up in the
  // comparison.
  plivex::testing::write_file(path, std::string(4096, 'x'));

  EXPECT_EQ(write_csv(path, testing::sample_days()), files::WriteResult::written());
  EXPECT_EQ(plivex::testing::read_file(path), k_sample_csv);
}

}  // namespace
}  // namespace plivex::report

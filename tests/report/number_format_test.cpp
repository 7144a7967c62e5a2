// SPDX-License-Identifier: MIT
#include "report/number_format.hpp"

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>

#include <gtest/gtest.h>

namespace plivex::report {
namespace {

// Checks the two number formats, one for JSON and one with two decimals. Both table tests use this
// pair of a value and its expected text, and print the text when a row fails. A third test feeds
// many doubles through the JSON format and reads them back, covering values that no table would
// list.
struct Case {
  double value;
  const char* want;
};

TEST(FormatJsonNumber, LaysOutShortestDigits) {
  // Whole numbers in the fixed range keep a `.0`, and zero keeps its sign. Outside the range the
  // exponent has a sign and at least two digits, as in `1e-05`. Infinities and NaN become `null`,
  // as JSON has no number for them.
  const Case cases[] = {
      {0.0, "0.0"},
      {-0.0, "-0.0"},
      {8.0, "8.0"},
      {-2.0, "-2.0"},
      {7.5, "7.5"},
      {100.0, "100.0"},
      {123.456, "123.456"},
      {12345678.9, "12345678.9"},
      {0.1 + 0.2, "0.30000000000000004"},
      {1.0 / 3.0, "0.3333333333333333"},
      // The fixed range starts at 1e-4 ...
      {1e-4, "0.0001"},
      {-1e-4, "-0.0001"},
      {0.00012, "0.00012"},
      {9.9999e-05, "9.9999e-05"},
      {1e-05, "1e-05"},
      {-1e-07, "-1e-07"},
      // ... and ends below 1e16.
      {1e15, "1000000000000000.0"},
      {9999999999999998.0, "9999999999999998.0"},
      {1e16, "1e+16"},
      {-1e16, "-1e+16"},
      {123456789012345680.0, "1.2345678901234568e+17"},
      {1e22, "1e+22"},
      {1e100, "1e+100"},
      {1.5e300, "1.5e+300"},
      {DBL_MAX, "1.7976931348623157e+308"},
      {DBL_MIN, "2.2250738585072014e-308"},
      {5e-324, "5e-324"},
      {-5e-324, "-5e-324"},
      {std::numeric_limits<double>::infinity(), "null"},
      {-std::numeric_limits<double>::infinity(), "null"},
      {std::numeric_limits<double>::quiet_NaN(), "null"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(format_json_number(c.value), c.want) << c.want;
  }
}

TEST(FormatJsonNumber, ReadsBackAsTheSameDouble) {
  // The fixed seed repeats the same values on each run, so a failure can be reproduced.
  std::mt19937_64 random(20240301);
  std::uniform_real_distribution<double> hours(-1000.0, 1000.0);
  for (int i = 0; i < 100000; ++i) {
    double value = 0.0;
    // Even rounds use raw bit patterns, odd rounds ordinary values between -1000 and 1000, which
    // random bits would seldom hit.
    if (i % 2 == 0) {
      // Any bit pattern: every magnitude, subnormals included.
      auto bits = random();
      std::memcpy(&value, &bits, sizeof value);
      // These are written as `null` and cannot be read back as numbers.
      if (!std::isfinite(value)) {
        continue;
      }
    } else {
      value = hours(random);
    }
    std::string text = format_json_number(value);
    // A point or an exponent must be present, so that a reader takes the value for a
    // floating-point number and not an integer.
    ASSERT_NE(text.find_first_of(".e"), std::string::npos) << text;
    double back = std::strtod(text.c_str(), nullptr);
    // Compares bytes because `==` treats 0.0 and -0.0 as equal and would miss a lost sign.
    ASSERT_EQ(std::memcmp(&back, &value, sizeof value), 0) << text;
  }
}

TEST(FormatTwoDecimals, RoundsTheExactDoubleTiesToEven) {
  // 0.125 and 0.375 are exact in binary and so true ties: they go to the even digit, 0.12 and
  // 0.38. A negative value that rounds to zero keeps its sign, as -0.001 does.
  const Case cases[] = {
      {7.5, "7.50"},
      {0.0, "0.00"},
      {-1.5, "-1.50"},
      {-0.001, "-0.00"},
      {0.125, "0.12"},
      {0.375, "0.38"},
      {2.675, "2.67"},  // just below 2.675 as a double
      {7.333 + 7.333, "14.67"},
      {1e16, "10000000000000000.00"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(format_two_decimals(c.value), c.want) << c.want;
  }
}

}  // namespace
}  // namespace plivex::report

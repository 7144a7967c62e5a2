// SPDX-License-Identifier: MIT
#include "config/oversized_numbers.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace plivex::config {
namespace {

// Only valid JSON numbers outside strings that overflow a double are set
// aside, each with its place among the text's numbers.
TEST(SetOversizedNumbersAside, WritesThemAs0AndKeepsTheirDigits) {
  struct Case {
    const char* text;
    const char* want_text;
    // Each pair is the number's place, counted from 0 over the text's numbers, and its digits as
    // written.
    std::vector<std::pair<std::size_t, std::string>> want_numbers;
  };
  // The largest double is about 1.8e308, which has 309 digits, so 400 nines overflow without any
  // exponent.
  const std::string long_integer(400, '9');
  // In the second row 1 has place 0 and -2.5E+400 place 1; 1e-400 stays because it underflows
  // towards zero. In the third row the 1e999 in the key and in the string are not counted, so the
  // real one has place 0.
  const Case cases[] = {
      {R"({"a": 1e309})", R"({"a": 0})", {{0, "1e309"}}},
      {R"({"a": 1, "b": [-2.5E+400, 1e308, 1e-400]})", R"({"a": 1, "b": [0, 1e308, 1e-400]})",
       {{1, "-2.5E+400"}}},
      {R"({"1e999": "1e999 \"1e999\"", "x": 1e999})", R"({"1e999": "1e999 \"1e999\"", "x": 0})",
       {{0, "1e999"}}},
      // Not JSON numbers: left for the parser to refuse.
      {R"({"a": 1e999e5, "b": 01e999, "c": 1.e999})", R"({"a": 1e999e5, "b": 01e999, "c": 1.e999})",
       {}},
      {R"("unterminated 1e999)", R"("unterminated 1e999)", {}},
  };
  for (const Case& c : cases) {
    const OversizedNumbers oversized = set_oversized_numbers_aside(c.text);
    EXPECT_EQ(oversized.text, c.want_text) << c.text;
    EXPECT_EQ(oversized.numbers, c.want_numbers) << c.text;
  }
  const OversizedNumbers integer = set_oversized_numbers_aside("[" + long_integer + ", 5]");
  EXPECT_EQ(integer.text, "[0, 5]");
  ASSERT_EQ(integer.numbers.size(), 1U);
  EXPECT_EQ(integer.numbers[0].second, long_integer);
}

TEST(PutBackOversized, MakesTheNumberAtItsPlaceItsDigits) {
  const OversizedNumbers oversized = set_oversized_numbers_aside("[1, 2e999, 3]");
  // These stand for the numbers parsed from the rewritten text "[1, 0, 3]"; only the one at place
  // 1 may change.
  nlohmann::ordered_json values[] = {1, 0, 3};
  for (std::size_t place = 0; place < 3; ++place) {
    put_back_oversized(oversized, place, values[place]);
  }
  EXPECT_EQ(values[0], 1);
  // JSON text has no binary type, so a binary value can't be mistaken for one the parser read.
  ASSERT_TRUE(values[1].is_binary());
  EXPECT_EQ(std::string(values[1].get_binary().begin(), values[1].get_binary().end()), "2e999");
  EXPECT_EQ(values[2], 3);
}

}  // namespace
}  // namespace plivex::config

// SPDX-License-Identifier: MIT
#include "workdays/shift_record.hpp"

#include <optional>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace plivex::workdays {
namespace {

using Json = nlohmann::ordered_json;

// Zero of any number type, false, null and empty strings or containers count as not set. Text is
// judged by its length alone, so "0", "false" and a single blank are set, and a container counts
// by having an element, even a null one.
TEST(IsSet, FollowsTheServiceNotionOfAValue) {
  struct Case {
    Json input;
    bool want;
  };
  const std::vector<Case> cases{
      {nullptr, false},
      {false, false},
      {0, false},
      {0u, false},
      {0.0, false},
      {-0.0, false},
      {"", false},
      {Json::array(), false},
      {Json::object(), false},
      {true, true},
      {-2, true},
      {0.25, true},
      {"0", true},
      {"false", true},
      {" ", true},
      {Json::array({0}), true},
      {Json{{"a", nullptr}}, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(is_set(&c.input), c.want) << c.input.dump();
  }
  // A null pointer, with no JSON value behind it, unlike the table's first row, which passes the
  // address of a JSON null. Both are unset.
  EXPECT_FALSE(is_set(nullptr));
}

// Blanks around the number are skipped, but all the rest must belong to it, so "7.5h" is refused
// and not read as 7.5. 1e400 is too large for a double and is refused too, not turned into
// infinity.
TEST(ReadDecimal, TakesFiniteDecimalTextOnly) {
  struct Case {
    std::string input;
    std::optional<double> want;
  };
  const std::vector<Case> cases{
      {"7.5", 7.5},
      {"0", 0.0},
      {"-2", -2.0},
      {"+1.25", 1.25},
      {".5", 0.5},
      {"5.", 5.0},
      {"1e1", 10.0},
      {"2.5E-1", 0.25},
      {" 8 ", 8.0},
      {"\t8\n", 8.0},
      {"", std::nullopt},
      {"  ", std::nullopt},
      {"abc", std::nullopt},
      {"7.5h", std::nullopt},
      {"1e", std::nullopt},
      {"+-1", std::nullopt},
      {"--1", std::nullopt},
      {"+", std::nullopt},
      {".", std::nullopt},
      {"0x10", std::nullopt},
      {"1,5", std::nullopt},
      {"inf", std::nullopt},
      {"-infinity", std::nullopt},
      {"nan", std::nullopt},
      {"1e400", std::nullopt},
      {"1 000", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(read_decimal(c.input), c.want) << '"' << c.input << '"';
  }
}

// Unlike read_decimal, this has no empty result: text that is no number, arrays and objects give
// 0.0, so the caller cannot tell them from a real zero. Negative hours keep their sign.
TEST(ReadHours, ReadsNumbersTrueAndDecimalText) {
  struct Case {
    Json input;
    double want;
  };
  const std::vector<Case> cases{
      {7.5, 7.5},
      {8, 8.0},
      {-2, -2.0},
      {true, 1.0},
      {"6.25", 6.25},
      {"abc", 0.0},
      {Json::array({1}), 0.0},
      {Json{{"h", 1}}, 0.0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(read_hours(c.input), c.want) << c.input.dump();
  }
}

}  // namespace
}  // namespace plivex::workdays

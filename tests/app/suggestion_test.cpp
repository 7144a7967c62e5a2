// SPDX-License-Identifier: MIT
#include "app/suggestion.hpp"

#include <gtest/gtest.h>

namespace plivex::app {
namespace {

TEST(ClosestWord, SuggestsOnlyANearSlip) {
  const std::vector<std::string> words = {"report", "export", "profile"};
  struct Case {
    const char* typed;
    std::optional<std::string> want;
  };
  const Case cases[] = {
      {"reprot", "report"},  // two neighbours swapped
      {"repor", "report"},   {"reportt", "report"},  {"rport", "report"},
      {"xport", "export"},   {"profiel", "profile"}, {"bogus", std::nullopt},  // nothing near
      {"rpt", std::nullopt},                        // too short for its edits to be a slip
      {"", std::nullopt},    {"REPORT", "report"},  // the wrong case alone
      {"Exprot", "export"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(closest_word(c.typed, words), c.want) << c.typed;
  }
}

}  // namespace
}  // namespace plivex::app

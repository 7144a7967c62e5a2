// SPDX-License-Identifier: MIT
// Rules with `times` script transient failures: the test that retries are
// right depends on them giving way exactly when told.
#include "route_table.hpp"

#include <gtest/gtest.h>

namespace plivex::fake {
namespace {

using namespace std::chrono_literals;

const std::vector<std::string> k_window = {"past/2026-01-03", "past"};
const std::vector<std::string> k_other_window = {"past/2026-01-04", "past"};

RouteRule resets(std::optional<int> times) {
  RouteRule rule;
  rule.reset = true;
  rule.times = times;
  return rule;
}

TEST(RouteTable, RuleWithTimesGivesWayToTheNextRuleOfItsRoute) {
  RouteRule slow;
  slow.delay = 5ms;
  RouteTable table({{"past/2026-01-03", resets(2)}, {"past", slow}});

  EXPECT_TRUE(table.take(k_window).reset);
  EXPECT_EQ(table.take(k_other_window).delay, 5ms);  // not counted against the window's rule
  EXPECT_TRUE(table.take(k_window).reset);
  const RouteRule third = table.take(k_window);
  EXPECT_FALSE(third.reset);
  EXPECT_EQ(third.delay, 5ms);
  EXPECT_EQ(table.take(k_window).delay, 5ms);

  table.set("past/2026-01-03", resets(1));  // scripted afresh: counted afresh
  EXPECT_TRUE(table.take(k_window).reset);
  EXPECT_FALSE(table.take(k_window).reset);
}

TEST(RouteTable, WithoutARuleLeftTheAnswerIsNormal) {
  RouteRule unavailable;
  unavailable.status = 503;
  unavailable.headers = {{"Retry-After", "1"}};
  unavailable.times = 1;
  RouteTable table({{"period", unavailable}, {"/Login", resets(0)}, {"/login", resets({})}});

  EXPECT_EQ(table.take({"period"}).status, 503);
  const RouteRule after = table.take({"period"});
  EXPECT_FALSE(after.status);
  EXPECT_TRUE(after.headers.empty());
  EXPECT_FALSE(table.take({"/Login"}).reset);  // times 0: never
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(table.take({"/login"}).reset);  // no times: always
  }
  EXPECT_FALSE(table.take({}).reset);
}

// A gathering rule counts the requests that met it, by the key it was met under.
TEST(RouteTable, NamesTheRuleTakenAndCountsItsUses) {
  RouteRule gathering;
  gathering.gather = 2;
  RouteTable table({{"past", gathering}});
  std::string matched = "stale";

  EXPECT_EQ(table.take(k_window, &matched).gather, 2);
  EXPECT_EQ(matched, "past");
  table.take(k_other_window, &matched);
  EXPECT_EQ(table.uses("past"), 2);
  EXPECT_EQ(table.uses("period"), 0);
  table.take({"period"}, &matched);
  EXPECT_EQ(matched, "");
}

}  // namespace
}  // namespace plivex::fake

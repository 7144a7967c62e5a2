// SPDX-License-Identifier: MIT
#include "contract/work_pattern.hpp"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace plivex::contract {
namespace {

using namespace std::chrono;

// Builds work patterns directly and from lists of day names, and compares them as text. days_of
// asks the pattern about each weekday from Monday to Sunday, so its text follows the week and not
// the order in which days were added. Each name is followed by a space, the last one too, which
// the expected strings must repeat.
std::string days_of(const WorkPattern& pattern) {
  std::string days;
  for (const weekday day : {Monday, Tuesday, Wednesday, Thursday, Friday, Saturday, Sunday}) {
    if (pattern.works_on(day)) {
      days += std::string(weekday_name(day)) + ' ';
    }
  }
  return days;
}

TEST(WorkPattern, IsMondayToFridayUnlessSet) {
  EXPECT_EQ(days_of(WorkPattern()), "mon tue wed thu fri ");
  EXPECT_EQ(WorkPattern().days_a_week(), 5U);
  EXPECT_EQ(WorkPattern::none().days_a_week(), 0U);
  EXPECT_EQ(days_of(WorkPattern::none().with(Sunday).with(Saturday)), "sat sun ");
}

TEST(ReadWorkPattern, NeedsKnownDaysEachOnce) {
  struct Case {
    std::vector<std::string_view> names;
    // For example {"mon", "Tue"} gives "unknown Tue", as names match in lower case only, and an
    // empty name gives "unknown " with nothing after it.
    std::string want;  // the days, or the problem and its culprit
  };
  const Case cases[] = {
      {{"mon", "tue", "wed", "thu"}, "mon tue wed thu "},
      {{"sun", "sat"}, "sat sun "},
      {{"mon", "tue", "wed", "thu", "fri", "sat", "sun"}, "mon tue wed thu fri sat sun "},
      {{}, "empty"},
      {{"mon", "Tue"}, "unknown Tue"},
      {{"monday"}, "unknown monday"},
      {{"mon", ""}, "unknown "},
      {{"mon", "tue", "mon"}, "repeated mon"},
  };
  for (const Case& c : cases) {
    const WorkPatternReading reading = read_work_pattern(c.names);
    std::string got;
    // A pattern is present only on success, so the problem is looked at only without one.
    if (reading.pattern) {
      got = days_of(*reading.pattern);
    } else if (reading.problem == WorkPatternProblem::empty) {
      // An empty list has no name to blame, so the culprit is left out of the text.
      got = "empty";
    } else {
      got = std::string(reading.problem == WorkPatternProblem::unknown_day ? "unknown "
                                                                            : "repeated ") +
            std::string(reading.culprit);
    }
    EXPECT_EQ(got, c.want);
  }
}

}  // namespace
}  // namespace plivex::contract

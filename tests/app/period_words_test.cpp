// SPDX-License-Identifier: MIT
#include "app/period_words.hpp"

#include <algorithm>

#include <gtest/gtest.h>

namespace plivex::app {
namespace {

// Holds the tables of period and grouping words to what the dialogue shows and the command line
// accepts. The tests walk the tables themselves, so a new row is checked for a name that leads
// back to its own value, while literal lists pin the order and wording of the labels.
TEST(PeriodPresets, DialogueLabelsFirstThenCommandLineNames) {
  EXPECT_EQ(period_choices(),
            (std::vector<std::string>{"Last 365 days", "Last 30 days", "This Month", "This Year",
                                      "Custom range..."}));
  // The dialogue's choices stand at the same places in the table.
  const auto presets = period_presets();
  // Stops one short of the end to leave out "Custom range...": of five choices, 0 to 3 are
  // compared, and those rows must have a label to dereference.
  for (std::size_t i = 0; i + 1 < period_choices().size(); ++i) {
    EXPECT_EQ(dialogue_text(*presets[i].label, false), period_choices()[i]);
  }
  for (const PresetNames& names : presets) {
    EXPECT_EQ(preset_named(names.name), names.preset) << names.name;
  }
  // The words the dialogue does not offer have no label there.
  for (const char* name :
       {"last-month", "today", "yesterday", "this-week", "last-week", "last-year"}) {
    ASSERT_TRUE(preset_named(name)) << name;
    const auto found = std::find_if(presets.begin(), presets.end(),
                                    [&](const PresetNames& names) { return names.name == name; });
    EXPECT_EQ(found->label, std::nullopt) << name;
  }
  // A dialogue label is not a command-line name, and a near miss finds nothing.
  EXPECT_EQ(preset_named("Last 30 days"), std::nullopt);
  EXPECT_EQ(preset_named("last-30-day"), std::nullopt);
}

TEST(Groupings, OneTableOfLabelsAndNames) {
  std::vector<std::string_view> labels;
  for (const GroupingNames& names : groupings()) {
    labels.push_back(dialogue_text(names.label, false));
    EXPECT_EQ(grouping_named(names.name), names.grouping);
  }
  EXPECT_EQ(labels, (std::vector<std::string_view>{"Week", "Month", "Year"}));
  // The match is by exact case: "Week" is the label, not the name.
  EXPECT_EQ(grouping_named("Week"), std::nullopt);
  EXPECT_EQ(grouping_named("day"), std::nullopt);
}

}  // namespace
}  // namespace plivex::app

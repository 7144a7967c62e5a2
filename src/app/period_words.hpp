// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/texts.hpp"
#include "workdays/buckets.hpp"
#include "workdays/period.hpp"

namespace plivex::app {

// A period preset's words: its name on the command line, its label in the
// dialogue's list (none when the dialogue does not offer it), and what
// --help says after it (none: nothing).
struct PresetNames {
  workdays::PeriodPreset preset;
  std::string_view name;
  std::optional<TextId> label;
  std::optional<TextId> note;
};

// Every preset, those the dialogue offers first, in the order shown.
std::span<const PresetNames> period_presets();

// The preset of a command-line name; std::nullopt for any other word.
std::optional<workdays::PeriodPreset> preset_named(std::string_view name);

// The preset a command takes when no period is given.
inline constexpr workdays::PeriodPreset k_default_preset = workdays::PeriodPreset::last_30_days;

// The dialogue's period choices: the labels of the presets it offers, then
// "Custom range..." (the same in both themes).
const std::vector<std::string>& period_choices();

// A grouping's words: its name on the command line and its label in the
// dialogue.
struct GroupingNames {
  workdays::Grouping grouping;
  std::string_view name;
  TextId label;
};

// Every grouping, in the order the dialogue offers them: week, month, year.
std::span<const GroupingNames> groupings();

// The grouping of a command-line name; std::nullopt for any other word.
std::optional<workdays::Grouping> grouping_named(std::string_view name);

}  // namespace plivex::app

// SPDX-License-Identifier: MIT
#include "app/period_words.hpp"

namespace plivex::app {
namespace {

using workdays::PeriodPreset;

// Rows with a label stand before those without, so a label's place in period_choices() equals its
// row's place here. A labelled row put further down would break that match. A row without a label
// is still found by preset_named().
constexpr PresetNames k_presets[] = {
    {PeriodPreset::last_365_days, "last-365-days", TextId::period_last_365_days, std::nullopt},
    {PeriodPreset::last_30_days, "last-30-days", TextId::period_last_30_days, std::nullopt},
    {PeriodPreset::this_month, "this-month", TextId::period_this_month, std::nullopt},
    {PeriodPreset::this_year, "this-year", TextId::period_this_year, std::nullopt},
    {PeriodPreset::last_month, "last-month", std::nullopt, TextId::note_last_month},
    {PeriodPreset::today, "today", std::nullopt, std::nullopt},
    {PeriodPreset::yesterday, "yesterday", std::nullopt, std::nullopt},
    {PeriodPreset::this_week, "this-week", std::nullopt, std::nullopt},
    {PeriodPreset::last_week, "last-week", std::nullopt, TextId::note_weeks},
    {PeriodPreset::last_year, "last-year", std::nullopt, std::nullopt},
    {PeriodPreset::next_week, "next-week", std::nullopt, std::nullopt},
    {PeriodPreset::next_month, "next-month", std::nullopt, std::nullopt},
    {PeriodPreset::next_30_days, "next-30-days", std::nullopt, TextId::note_next_30_days},
};

// The order here is the order groupings() hands out.
constexpr GroupingNames k_groupings[] = {
    {workdays::Grouping::week, "week", TextId::grouping_week},
    {workdays::Grouping::month, "month", TextId::grouping_month},
    {workdays::Grouping::year, "year", TextId::grouping_year},
};

}  // namespace

std::span<const PresetNames> period_presets() { return k_presets; }

std::optional<workdays::PeriodPreset> preset_named(std::string_view name) {
  // The whole word must match, case included: "last-week" is found, "Last-Week" or "last" is not.
  for (const PresetNames& names : k_presets) {
    if (names.name == name) {
      return names.preset;
    }
  }
  return std::nullopt;
}

const std::vector<std::string>& period_choices() {
  // Built on the first call and kept for the program's life, so the returned reference stays
  // valid.
  static const std::vector<std::string> choices = [] {
    std::vector<std::string> labels;
    for (const PresetNames& names : k_presets) {
      if (names.label) {
        labels.emplace_back(dialogue_text(*names.label, false));
      }
    }
    // Has no row in the table, so it must be told apart by its place: with four labelled presets
    // it is the fifth entry, at index 4.
    labels.emplace_back(dialogue_text(TextId::period_custom_range, false));
    return labels;
  }();
  return choices;
}

std::span<const GroupingNames> groupings() { return k_groupings; }

// Compares with the command-line names, not the dialogue's labels; an unknown word gives no
// grouping rather than a default.
std::optional<workdays::Grouping> grouping_named(std::string_view name) {
  for (const GroupingNames& names : k_groupings) {
    if (names.name == name) {
      return names.grouping;
    }
  }
  return std::nullopt;
}

}  // namespace plivex::app

// SPDX-License-Identifier: MIT
#include "contract/work_pattern.hpp"

#include <array>
#include <bit>

namespace plivex::contract {
namespace {

using namespace std::chrono;

// Indexed by the C encoding, Sunday first.
constexpr std::array<std::string_view, 7> k_names = {"sun", "mon", "tue", "wed",
                                                     "thu", "fri", "sat"};

// The C encoding of a valid weekday is 0 to 6, so the bit fits the eight-bit mask: Sunday gives 1,
// Monday 2, Saturday 64.
constexpr std::uint8_t bit(weekday day) {
  return static_cast<std::uint8_t>(1U << day.c_encoding());
}

// Bits 1 to 5: 2 + 4 + 8 + 16 + 32 = 62.
constexpr std::uint8_t k_monday_to_friday =
    bit(Monday) | bit(Tuesday) | bit(Wednesday) | bit(Thursday) | bit(Friday);

}  // namespace

WorkPattern::WorkPattern() : m_days(k_monday_to_friday) {}

WorkPattern WorkPattern::none() { return WorkPattern(std::uint8_t{0}); }

// Adding a day already present changes nothing, so a caller that minds duplicates must ask
// works_on first, as read_work_pattern does.
WorkPattern WorkPattern::with(weekday day) const {
  return WorkPattern(static_cast<std::uint8_t>(m_days | bit(day)));
}

bool WorkPattern::works_on(weekday day) const { return (m_days & bit(day)) != 0; }

unsigned WorkPattern::days_a_week() const { return static_cast<unsigned>(std::popcount(m_days)); }

std::optional<weekday> read_weekday_name(std::string_view name) {
  for (unsigned day = 0; day < k_names.size(); ++day) {
    if (k_names[day] == name) {
      return weekday{day};
    }
  }
  return std::nullopt;
}

// The index is not checked, so `day` must be a valid weekday.
std::string_view weekday_name(weekday day) { return k_names[day.c_encoding()]; }

WorkPatternReading read_work_pattern(std::span<const std::string_view> names) {
  if (names.empty()) {
    return {};
  }
  WorkPattern pattern = WorkPattern::none();
  for (const std::string_view name : names) {
    const auto day = read_weekday_name(name);
    if (!day) {
      // The culprit is a view of the caller's characters and must not outlive them.
      return {std::nullopt, WorkPatternProblem::unknown_day, name};
    }
    // Asked before `with`, which would absorb the repeat: "mon", "tue", "mon" stops at the third
    // name.
    if (pattern.works_on(*day)) {
      return {std::nullopt, WorkPatternProblem::repeated_day, name};
    }
    pattern = pattern.with(*day);
  }
  return {pattern, WorkPatternProblem::empty, {}};
}

}  // namespace plivex::contract

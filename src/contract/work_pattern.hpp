// SPDX-License-Identifier: MIT
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace plivex::contract {

// The days of the week on which the contract's hours are worked.
class WorkPattern {
 public:
  // Monday to Friday.
  WorkPattern();
  // No working day at all; days are added with `with`.
  static WorkPattern none();

  // The pattern with `day` a working day too.
  WorkPattern with(std::chrono::weekday day) const;
  bool works_on(std::chrono::weekday day) const;
  // How many days a week are working days, 0 to 7.
  unsigned days_a_week() const;

  bool operator==(const WorkPattern&) const = default;

 private:
  explicit WorkPattern(std::uint8_t days) : m_days(days) {}

  std::uint8_t m_days;  // bit n for the weekday whose C encoding is n (Sunday 0)
};

// The weekday of its short name in the settings: "mon", "tue", "wed", "thu",
// "fri", "sat" or "sun"; std::nullopt for any other word.
std::optional<std::chrono::weekday> read_weekday_name(std::string_view name);

// The short name of a weekday: "mon" to "sun".
std::string_view weekday_name(std::chrono::weekday day);

// Why a list of day names is no work pattern.
enum class WorkPatternProblem { empty, unknown_day, repeated_day };

// A work pattern as written, or the problem with it and the name at fault.
struct WorkPatternReading {
  std::optional<WorkPattern> pattern;
  WorkPatternProblem problem = WorkPatternProblem::empty;  // only without a pattern
  std::string_view culprit;                                // the unknown or repeated name
};

// Reads a work pattern from its days' short names: at least one, each known
// and none twice.
WorkPatternReading read_work_pattern(std::span<const std::string_view> names);

}  // namespace plivex::contract

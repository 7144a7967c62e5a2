// SPDX-License-Identifier: MIT
#pragma once

#include <initializer_list>
#include <optional>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace plivex::workdays {

// The members of a shift record that the aggregation reads, spelled as the
// service spells them; nullptr where a member is absent.
struct ShiftRecord {
  const nlohmann::ordered_json* Date = nullptr;
  const nlohmann::ordered_json* StartTime = nullptr;
  const nlohmann::ordered_json* CheckInTime = nullptr;
  const nlohmann::ordered_json* EndTime = nullptr;
  const nlohmann::ordered_json* ActualShiftHours = nullptr;
  const nlohmann::ordered_json* CheckInOutShiftHours = nullptr;
  const nlohmann::ordered_json* Hours = nullptr;
  const nlohmann::ordered_json* ActualStartTime = nullptr;
  const nlohmann::ordered_json* IsAbsent = nullptr;
  const nlohmann::ordered_json* ActualShiftText = nullptr;
  const nlohmann::ordered_json* ActivityName = nullptr;
};

// Picks out the members of a JSON object in one pass over it.
ShiftRecord read_shift_record(const nlohmann::ordered_json& object);

// Whether a member is set: present and not null, false, zero, "", [] or {}.
bool is_set(const nlohmann::ordered_json* value);

// The first of the members that is set, or nullptr.
const nlohmann::ordered_json* first_set(
    std::initializer_list<const nlohmann::ordered_json*> values);

// Reads decimal text as a finite number ("7.5", "+1e1", " 8 "); std::nullopt
// for anything else, "inf", "nan" and out-of-range values included.
std::optional<double> read_decimal(std::string_view text);

// The hours an hours member's value stands for: a number as it is, true as 1,
// decimal text as read; 0 for anything else.
double read_hours(const nlohmann::ordered_json& value);

}  // namespace plivex::workdays

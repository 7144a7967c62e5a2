// SPDX-License-Identifier: MIT
#include "workdays/shift_record.hpp"

#include <charconv>
#include <cmath>

#include <nlohmann/json.hpp>

#include "json/json_value.hpp"

namespace plivex::workdays {
namespace {

using Json = nlohmann::ordered_json;

// from_chars skips no leading blanks and read_decimal refuses leftovers, so these are trimmed from
// both ends first.
constexpr std::string_view k_blanks = " \t\n\r\f\v";

// Where a member of this name belongs, or nullptr when it is not read. Keys
// are told apart by length first, as this runs for every member of every
// record.
const Json** slot_for(ShiftRecord& record, std::string_view key) {
  // A new member must stand under the case of its exact length, or it will not be matched.
  switch (key.size()) {
    case 4:
      return key == "Date" ? &record.Date : nullptr;
    case 5:
      return key == "Hours" ? &record.Hours : nullptr;
    case 7:
      return key == "EndTime" ? &record.EndTime : nullptr;
    case 8:
      return key == "IsAbsent" ? &record.IsAbsent : nullptr;
    case 9:
      return key == "StartTime" ? &record.StartTime : nullptr;
    case 11:
      return key == "CheckInTime" ? &record.CheckInTime : nullptr;
    case 12:
      return key == "ActivityName" ? &record.ActivityName : nullptr;
    case 15:
      if (key == "ActualStartTime") {
        return &record.ActualStartTime;
      }
      return key == "ActualShiftText" ? &record.ActualShiftText : nullptr;
    case 16:
      return key == "ActualShiftHours" ? &record.ActualShiftHours : nullptr;
    case 20:
      return key == "CheckInOutShiftHours" ? &record.CheckInOutShiftHours : nullptr;
    default:
      return nullptr;
  }
}

}  // namespace

// The record only points into `object`, which must outlive it and stay unmodified meanwhile.
// Anything but an object gives a record with no member set.
ShiftRecord read_shift_record(const Json& object) {
  ShiftRecord record;
  if (!object.is_object()) {
    return record;
  }
  // Bound by reference, so that &value is an address inside `object` and not that of a loop copy.
  for (const auto& [key, value] : object.get_ref<const Json::object_t&>()) {
    if (const Json** slot = slot_for(record, key)) {
      *slot = &value;
    }
  }
  return record;
}

bool is_set(const Json* value) { return value != nullptr && json::is_set(*value); }

const Json* first_set(std::initializer_list<const Json*> values) {
  // The order of the list is the order of preference.
  for (const Json* value : values) {
    if (is_set(value)) {
      return value;
    }
  }
  return nullptr;
}

std::optional<double> read_decimal(std::string_view text) {
  const auto first = text.find_first_not_of(k_blanks);
  if (first == std::string_view::npos) {
    return std::nullopt;
  }
  // A nonblank character is known to exist here, so the second search cannot fail: " 8 " has its
  // first and last at 1, which leaves "8".
  text = text.substr(first, text.find_last_not_of(k_blanks) - first + 1);
  // from_chars takes no plus sign, and would take "inf" and "nan".
  const std::size_t sign_size = text.front() == '+' || text.front() == '-' ? 1 : 0;
  // The size test comes first, as a lone "+" has nothing after its sign to look at. "+-5" stops
  // here too, while a lone "." passes and is refused by from_chars.
  if (text.size() <= sign_size ||
      !((text[sign_size] >= '0' && text[sign_size] <= '9') || text[sign_size] == '.')) {
    return std::nullopt;
  }
  if (text.front() == '+') {
    text.remove_prefix(1);
  }
  double value = 0.0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Requiring the end to be reached refuses "7.5h", and the error code catches values out of range
  // such as "1e999".
  if (error != std::errc{} || end != text.data() + text.size() || !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

double read_hours(const Json& value) {
  if (value.is_boolean()) {
    return value.get<bool>() ? 1.0 : 0.0;
  }
  if (value.is_number()) {
    // No limit is applied here, not even to negative numbers; shift_hours() judges whether the
    // hours are believable.
    return value.get<double>();
  }
  if (value.is_string()) {
    // Text that does not read counts as 0, which lets shift_hours() fall back to the start and end
    // times.
    return read_decimal(value.get_ref<const Json::string_t&>()).value_or(0.0);
  }
  return 0.0;
}

}  // namespace plivex::workdays

// SPDX-License-Identifier: MIT
#include <cmath>
#include <sstream>

#include <nlohmann/json.hpp>

#include "calendar/day_key.hpp"
#include "fuzz_input.hpp"
#include "fuzz_targets.hpp"
#include "report/json_writer.hpp"
#include "work_days_input.hpp"

namespace plivex::fuzz {
namespace {

using Json = nlohmann::ordered_json;

// Whether every string in the value, member names included, is valid UTF-8.
bool all_valid_utf8(const Json& value) {
  if (value.is_string()) {
    return is_valid_utf8(value.get_ref<const std::string&>());
  }
  if (value.is_object()) {
    // Member names are checked as well as values, and the recursion reaches strings at any depth.
    for (const auto& [name, member] : value.items()) {
      if (!is_valid_utf8(name) || !all_valid_utf8(member)) {
        return false;
      }
    }
  }
  if (value.is_array()) {
    for (const auto& element : value) {
      if (!all_valid_utf8(element)) {
        return false;
      }
    }
  }
  return true;
}

void require_same_hours(const Json& written, double hours) {
  if (!std::isfinite(hours)) {
    require(written.is_null(), "hours that JSON cannot hold are written as null");
    return;
  }
  require(written.is_number(), "hours are a number");
  const auto read = written.get<double>();
  // Equality alone treats 0.0 and -0.0 as the same, so the sign bit is compared too.
  require(read == hours && std::signbit(read) == std::signbit(hours), "hours read back exactly");
}

}  // namespace

// Properties that hold for any input come first; the comparison of keys, hours and texts runs only
// once the source texts are known to be valid UTF-8.
void fuzz_write_json(const std::uint8_t* data, std::size_t size) {
  const workdays::WorkDays days = work_days_from_input(data, size);
  std::ostringstream out;
  report::write_json(out, days);
  const std::string text = out.str();
  for (const char c : text) {
    // Bytes from 0x80 up fail as well: they are negative where char is signed and above 0x7e where
    // it is not.
    require(c == '\n' || (c >= 0x20 && c <= 0x7e), "the JSON export is printable ASCII");
  }
  require(text.empty() || text.back() != '\n', "no line break after the closing brace");

  // With exceptions off, malformed text gives a discarded value, which then fails the object
  // check.
  const Json parsed = Json::parse(text, nullptr, /*allow_exceptions=*/false);
  require(parsed.is_object(), "the JSON export is one JSON object");
  require(parsed.size() <= days.size(), "no more days than were written");

  bool valid = true;
  for (const auto& [date, day] : days) {
    valid = valid && all_valid_utf8(day.text.value());
  }
  if (!valid) {
    return;  // replaced characters may merge keys
  }
  require(parsed.size() == days.size(), "every day is written");
  std::size_t i = 0;
  for (const auto& [key, member] : parsed.items()) {
    // The equal sizes required above keep this index in range while both sequences advance
    // together.
    const auto& [want_key, want_day] = days.entries()[i++];
    require(key == calendar::day_key(want_key), "days keep their order and keys");
    require(member.is_object() && member.size() == 2, "a day is an object of two members");
    // The ordered JSON type keeps members as written, so the first one can be checked by position.
    require(member.begin().key() == "hours" && member.contains("text"),
            "a day holds hours, then text");
    require_same_hours(member["hours"], want_day.hours);
    require(member["text"] == want_day.text.value(), "texts read back the same");
  }
}

}  // namespace plivex::fuzz

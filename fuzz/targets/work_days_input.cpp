// SPDX-License-Identifier: MIT
#include "work_days_input.hpp"

#include <chrono>
#include <cstdlib>
#include <string>

#include <nlohmann/json.hpp>

#include "fuzz_input.hpp"

namespace plivex::fuzz {

// Decodes fuzz bytes into worked days until the input runs out, each step reading flags, a day
// number, hours and a text, and adding a day if its date is new.
workdays::WorkDays work_days_from_input(const std::uint8_t* data, std::size_t size) {
  workdays::WorkDays days;
  FuzzInput input(data, size);
  while (!input.empty()) {
    const std::uint8_t flags = input.take_byte();
    // Two bytes name a day within about 180 years, so that days meet often.
    const int day_number = input.take_byte() * 256 + input.take_byte();
    // The day number is 0 to 65535, so dates run from 1950-01-01 to 2129-06-06.
    const calendar::Date date =
        calendar::Date{std::chrono::year{1950} / 1 / 1} + std::chrono::days{day_number};
    double hours = 0.0;
    if (flags % 2 == 0) {
      hours = std::strtod(input.take_string().c_str(), nullptr);
    } else {
      hours = input.take_double();
    }
    const std::string text = input.take_string();
    nlohmann::ordered_json value = text;
    // Bit 0 of the flags chose how hours are read, bit 1 chooses JSON; text that fails to parse
    // stays a string.
    if ((flags >> 1) % 2 == 1) {
      auto parsed = nlohmann::ordered_json::parse(text, nullptr, /*allow_exceptions=*/false);
      if (!parsed.is_discarded()) {
        value = std::move(parsed);
      }
    }
    if (days.find(date) == nullptr) {
      days.add(date, workdays::WorkDay{hours, workdays::Description(std::move(value))});
    }
  }
  return days;
}

}  // namespace plivex::fuzz

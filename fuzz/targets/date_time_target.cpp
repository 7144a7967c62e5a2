// SPDX-License-Identifier: MIT
#include <chrono>

#include "calendar/day_key.hpp"
#include "fuzz_input.hpp"
#include "fuzz_targets.hpp"
#include "workdays/date_time.hpp"
#include "support/test_time_zones.hpp"

namespace plivex::fuzz {
namespace {

using namespace std::chrono;

// Refusing a text is a valid outcome, so an empty result passes; the rules here bind only what the
// parser accepted.
void check_result(const std::optional<workdays::ServiceDateTime>& parsed) {
  if (!parsed) {
    return;
  }
  const year_month_day date{calendar::calendar_date(parsed->wall)};
  require(date.ok(), "a parsed date-time is a valid date");
  require(date.year() >= year{1} && date.year() <= year{9999},
          "a parsed date-time lies in years 1 to 9999");
  const std::string key = calendar::day_key(parsed->wall);
  // The length is tested first, so the two index reads stay in range. In 2026-03-04 the hyphens
  // are at 4 and 7.
  require(key.size() == 10 && key[4] == '-' && key[7] == '-', "the day key reads YYYY-MM-DD");
}

}  // namespace

void fuzz_parse_plivex_date(const std::uint8_t* data, std::size_t size) {
  const std::string_view whole(reinterpret_cast<const char*>(data), size);
  const auto parsed = workdays::parse_plivex_date(whole, testing::utc());
  check_result(parsed);

  // A start and an end, as the fold pairs them.
  FuzzInput input(data, size);
  // The same bytes are used again from the beginning, now cut in two. The start must be taken
  // first, as take_rest consumes everything left; without a terminator the end is an empty text.
  const std::string start_text = input.take_string();
  const std::string end_text(input.take_rest());
  const auto start = workdays::parse_plivex_date(start_text, testing::utc());
  const auto end = workdays::parse_plivex_date(end_text, testing::utc());
  check_result(start);
  check_result(end);
  if (start && end) {
    const auto forward = workdays::seconds_between(*start, *end);
    const auto backward = workdays::seconds_between(*end, *start);
    // Once this holds, a value in forward guarantees one in backward, so both can be dereferenced
    // below. For example, 08:00 to 15:30 is 27000 seconds, and swapped it must be -27000.
    require(forward.has_value() == backward.has_value(), "seconds_between is symmetric");
    if (forward) {
      require(*forward == -*backward, "seconds_between changes sign when swapped");
    }
  }
}

}  // namespace plivex::fuzz

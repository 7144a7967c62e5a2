// SPDX-License-Identifier: MIT
#include "workdays/date_time.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <ctime>

#include "workdays/digits.hpp"
#include "workdays/iso_date_time.hpp"

namespace plivex::workdays {
namespace {

using namespace std::chrono;

constexpr std::string_view k_epoch_open = "/Date(";
constexpr std::string_view k_epoch_close = ")/";
constexpr std::string_view k_utc_offset = "+00:00";
constexpr int k_last_year = 9999;
constexpr std::size_t k_max_millis_digits = 18;
// No zone's clock runs a day ahead of UTC, so from here on no clock reads
// year 9999.
constexpr sys_days k_beyond_last_year{year{k_last_year + 1} / January / 2};

// The millisecond digits of the first "/Date(<digits>[±<digits>])/" in the
// text; the offset part only has to be well formed.
std::optional<std::string_view> find_epoch_millis(std::string_view text) {
  for (auto at = text.find(k_epoch_open); at != std::string_view::npos;
       at = text.find(k_epoch_open, at + 1)) {
    const std::size_t digits_begin = at + k_epoch_open.size();
    std::size_t pos = skip_digits(text, digits_begin);
    // A digit must follow the opening directly, so a negative count is passed over and the search
    // goes on behind it.
    if (pos == digits_begin) {
      continue;
    }
    const auto millis = text.substr(digits_begin, pos - digits_begin);
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
      const std::size_t offset_end = skip_digits(text, pos + 1);
      // A sign without digits leaves pos on the sign, so the closing test below fails.
      if (offset_end > pos + 1) {
        pos = offset_end;
      }
    }
    if (text.substr(pos, k_epoch_close.size()) == k_epoch_close) {
      return millis;
    }
  }
  return std::nullopt;
}

// Milliseconds since the Unix epoch as an instant; std::nullopt past the
// last instant that some zone's clock still reads in year 9999.
std::optional<calendar::Instant> instant_from_epoch_millis(std::string_view digits) {
  // Eighteen digits fit in 64 bits and already reach far past year 9999.
  digits.remove_prefix(std::min(digits.find_first_not_of('0'), digits.size()));
  if (digits.size() > k_max_millis_digits) {
    return std::nullopt;
  }
  std::int64_t millis = 0;
  for (const char c : digits) {
    millis = millis * 10 + (c - '0');
  }
  const auto instant = sys_time<milliseconds>{milliseconds{millis}};
  if (instant >= k_beyond_last_year) {
    return std::nullopt;
  }
  return calendar::Instant{instant};
}

// An instant as `zone`'s wall clock reads it; std::nullopt past year 9999.
std::optional<calendar::LocalDateTime> local_from_instant(calendar::Instant instant,
                                                          const calendar::TimeZone& zone) {
  const calendar::LocalDateTime wall = calendar::zoned_time(zone, instant).wall;
  if (static_cast<int>(year_month_day{floor<days>(wall)}.year()) > k_last_year) {
    return std::nullopt;
  }
  return wall;
}

// Reads the ISO form, each "Z" spelled out first.
std::optional<ServiceDateTime> read_iso_form(std::string_view date_str) {
  if (date_str.find('Z') == std::string_view::npos) {
    return read_iso_date_time(date_str);
  }
  // Spell out each "Z"; the short texts the service sends fit on the stack.
  std::array<char, 64> buffer;
  std::string spilled;
  const std::size_t z_count =
      static_cast<std::size_t>(std::count(date_str.begin(), date_str.end(), 'Z'));
  const std::size_t size = date_str.size() + z_count * (k_utc_offset.size() - 1);
  char* out = buffer.data();
  if (size > buffer.size()) {
    spilled.resize(size);
    out = spilled.data();
  }
  char* const begin = out;
  for (const char c : date_str) {
    if (c == 'Z') {
      out = std::copy(k_utc_offset.begin(), k_utc_offset.end(), out);
    } else {
      *out++ = c;
    }
  }
  return read_iso_date_time(std::string_view(begin, size));
}

}  // namespace

std::optional<ServiceMoment> read_service_moment(std::string_view date_str) {
  if (date_str.empty()) {
    return std::nullopt;
  }
  if (const auto millis = find_epoch_millis(date_str)) {
    if (const auto instant = instant_from_epoch_millis(*millis)) {
      return *instant;
    }
    return std::nullopt;
  }
  if (auto written = read_iso_form(date_str)) {
    return *written;
  }
  return std::nullopt;
}

std::optional<ServiceDateTime> parse_plivex_date(std::string_view date_str,
                                                 const calendar::TimeZone& zone) {
  // The same reading as read_service_moment(), without a variant between:
  // the fold reads a date-time or two of every record.
  if (date_str.empty()) {
    return std::nullopt;
  }
  if (const auto millis = find_epoch_millis(date_str)) {
    const auto instant = instant_from_epoch_millis(*millis);
    const auto local = instant ? local_from_instant(*instant, zone) : std::nullopt;
    if (!local) {
      return std::nullopt;
    }
    return ServiceDateTime{*local, std::nullopt};
  }
  return read_iso_form(date_str);
}

std::optional<double> seconds_between(const ServiceDateTime& start, const ServiceDateTime& end) {
  // A wall-clock reading without an offset has no fixed distance to one with an offset.
  if (start.utc_offset.has_value() != end.utc_offset.has_value()) {
    return std::nullopt;
  }
  // Taking the offset away gives UTC: 08:00 at +01:00 to 16:00 at +02:00 is 07:00 to 14:00, or
  // 25200 seconds. An end before the start gives a negative result.
  const auto start_utc = start.wall - start.utc_offset.value_or(seconds{0});
  const auto end_utc = end.wall - end.utc_offset.value_or(seconds{0});
  return duration<double>(end_utc - start_utc).count();
}

}  // namespace plivex::workdays

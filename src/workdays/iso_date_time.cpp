// SPDX-License-Identifier: MIT
#include "workdays/iso_date_time.hpp"

#include <chrono>
#include <cstddef>

#include "workdays/digits.hpp"

namespace plivex::workdays {
namespace {

using namespace std::chrono;

// Turns ISO 8601 text into a wall-clock time with an optional UTC offset, in one pass without
// going back. A single Reader holds the position and is handed from the date to the time and then
// to the offset, so the reads must follow the order of the text. A part that does not read gives
// std::nullopt, which ends the whole reading, so no half-read value gets out. The clock and the
// offset share one field reader and one range check.
constexpr int k_fraction_digits = 6;

// A forward-only reader over the text; every read either consumes what it
// asked for or leaves the position alone.
class Reader {
 public:
  explicit Reader(std::string_view text) : m_text(text) {}

  bool at_end() const { return m_pos == m_text.size(); }
  bool at_digit() const { return !at_end() && is_digit(m_text[m_pos]); }

  bool accept(char c) {
    if (at_end() || m_text[m_pos] != c) {
      return false;
    }
    ++m_pos;
    return true;
  }

  // Exactly `count` ASCII digits as a number.
  std::optional<int> digits(std::size_t count) {
    // The subtraction cannot wrap, as m_pos never passes the text's size.
    if (m_text.size() - m_pos < count) {
      return std::nullopt;
    }
    int value = 0;
    for (std::size_t i = 0; i < count; ++i) {
      const char c = m_text[m_pos + i];
      if (!is_digit(c)) {
        return std::nullopt;
      }
      value = value * 10 + (c - '0');
    }
    m_pos += count;
    return value;
  }

  // One or more digits as microseconds; digits past the sixth are dropped.
  std::optional<int> fraction() {
    if (!at_digit()) {
      return std::nullopt;
    }
    int value = 0;
    int kept = 0;
    // Surplus digits are still consumed, or they would stand where the offset or the end is
    // expected.
    for (; at_digit(); ++m_pos) {
      if (kept < k_fraction_digits) {
        value = value * 10 + (m_text[m_pos] - '0');
        ++kept;
      }
    }
    // Pads a short fraction to six places: "5" becomes 500000, and "123456789" has already been
    // cut to 123456.
    for (; kept < k_fraction_digits; ++kept) {
      value *= 10;
    }
    return value;
  }

 private:
  std::string_view m_text;
  std::size_t m_pos = 0;
};

// Two-digit fields after the first: all joined by colons, or none are, so a
// form that mixes the two does not read.
struct Fields {
  int first = 0;
  int second = 0;
  int third = 0;
  int count = 0;
};

std::optional<Fields> read_fields(Reader& reader) {
  Fields fields;
  const auto first = reader.digits(2);
  if (!first) {
    return std::nullopt;
  }
  fields.first = *first;
  fields.count = 1;
  const bool extended = reader.accept(':');
  for (int* field : {&fields.second, &fields.third}) {
    // The colon before the second field was taken above, so only the third looks for its own.
    // "12:30" stops here with a count of 2, while "12:" fails below for want of digits.
    if (fields.count > 1 && extended && !reader.accept(':')) {
      break;
    }
    // Without colons the fields run on while digits follow: "1230+01" stops at the sign with two
    // fields read.
    if (!extended && !reader.at_digit()) {
      break;
    }
    const auto value = reader.digits(2);
    if (!value) {
      return std::nullopt;
    }
    *field = *value;
    ++fields.count;
  }
  return fields;
}

bool valid_clock(const Fields& fields) {
  return fields.first <= 23 && fields.second <= 59 && fields.third <= 59;
}

std::optional<seconds> read_offset(Reader& reader) {
  int sign = 0;
  if (reader.accept('+')) {
    sign = 1;
  } else if (reader.accept('-')) {
    sign = -1;
  } else {
    return std::nullopt;
  }
  const auto fields = read_fields(reader);
  if (!fields || !valid_clock(*fields)) {
    return std::nullopt;
  }
  // The sign covers the whole sum: "-01:30" is -5400 seconds, not -1800.
  return sign * (hours{fields->first} + minutes{fields->second} + seconds{fields->third});
}

}  // namespace

std::optional<ServiceDateTime> read_iso_date_time(std::string_view text) {
  Reader reader(text);
  const auto year_number = reader.digits(4);
  if (!year_number) {
    return std::nullopt;
  }
  // The first hyphen settles the form: "2026-03-05" and "20260305" read, "2026-0305" does not.
  const bool extended = reader.accept('-');
  const auto month_number = reader.digits(2);
  if (!month_number || (extended && !reader.accept('-'))) {
    return std::nullopt;
  }
  const auto day_number = reader.digits(2);
  if (!day_number) {
    return std::nullopt;
  }
  const year_month_day date{year{*year_number}, month{static_cast<unsigned>(*month_number)},
                            day{static_cast<unsigned>(*day_number)}};
  // Year 0 needs its own test because ok() accepts it; ok() turns away dates such as 30 February.
  if (*year_number < 1 || !date.ok()) {
    return std::nullopt;
  }
  ServiceDateTime result{calendar::LocalDateTime{local_days{date}}, std::nullopt};
  if (reader.at_end()) {
    return result;
  }

  if (!reader.accept('T') && !reader.accept(' ')) {
    return std::nullopt;
  }
  const auto time = read_fields(reader);
  if (!time || !valid_clock(*time)) {
    return std::nullopt;
  }
  result.wall += hours{time->first} + minutes{time->second} + seconds{time->third};
  // Only seconds may carry a fraction.
  if (time->count == 3 && (reader.accept('.') || reader.accept(','))) {
    const auto micros = reader.fraction();
    if (!micros) {
      return std::nullopt;
    }
    result.wall += microseconds{*micros};
  }
  if (reader.at_end()) {
    return result;
  }

  // Whatever is left must be one offset and nothing after it.
  const auto offset = read_offset(reader);
  if (!offset || !reader.at_end()) {
    return std::nullopt;
  }
  result.utc_offset = *offset;
  return result;
}

}  // namespace plivex::workdays

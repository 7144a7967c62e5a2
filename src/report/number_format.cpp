// SPDX-License-Identifier: MIT
#include "report/number_format.hpp"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include <fmt/format.h>

namespace plivex::report {

// Turns doubles into text in two ways: fixed two-decimal figures, with a sign always shown on
// request, and shortest round-trip numbers for JSON. The signed form builds on the plain one; the
// JSON form lays out its digits itself.
std::string format_two_decimals(double value) { return fmt::format("{:.2f}", value); }

std::string format_signed_two_decimals(double value) {
  std::string text = format_two_decimals(value);
  // Tests the text, not the value: -0.001 has already become "-0.00" and must not gain a plus as
  // well.
  return text.starts_with('-') ? text : "+" + text;
}

std::string format_json_number(double value) {
  if (!std::isfinite(value)) {
    return "null";
  }
  // Shortest round-trip digits in scientific form ("d.ddde+XX"), then laid out
  // by the exponent of those digits, which is the magnitude rule exactly.
  char buffer[64];
  // The digits are taken without a sign; signbit() below puts it back, so -0.0 gives "-0.0".
  auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                              std::chars_format::scientific);
  std::string_view scientific(buffer, static_cast<std::size_t>(result.ptr - buffer));
  auto e_pos = scientific.find('e');
  std::string digits;
  for (char c : scientific.substr(0, e_pos)) {
    if (c != '.') {
      digits += c;
    }
  }
  int exponent = std::atoi(std::string(scientific.substr(e_pos + 1)).c_str());

  std::string out = std::signbit(value) ? "-" : "";
  // 1234.5 has digits "12345" and exponent 3, so four digits go before the point; 0.00015 has "15"
  // and -4, so three zeros follow "0.".
  if (exponent >= -4 && exponent < 16) {
    if (exponent < 0) {
      out += "0.";
      out.append(static_cast<std::size_t>(-exponent - 1), '0');
      out += digits;
    } else {
      auto integer_digits = static_cast<std::size_t>(exponent) + 1;
      if (digits.size() <= integer_digits) {
        out += digits;
        out.append(integer_digits - digits.size(), '0');
        out += ".0";
      } else {
        out += digits.substr(0, integer_digits);
        out += '.';
        out += digits.substr(integer_digits);
      }
    }
    return out;
  }
  out += digits[0];
  if (digits.size() > 1) {
    out += '.';
    out += digits.substr(1);
  }
  out += fmt::format("e{}{:02d}", exponent < 0 ? '-' : '+', std::abs(exponent));
  return out;
}

}  // namespace plivex::report

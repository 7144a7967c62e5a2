// SPDX-License-Identifier: MIT
#include "calendar/label_digits.hpp"

namespace plivex::calendar {

// Writes and reads the numbers inside labels. put_digits fills from the right and drops digits
// beyond the width.
void put_digits(std::string& text, std::size_t at, std::size_t width, unsigned value) {
  for (std::size_t i = at + width; i-- > at;) {
    text[i] = static_cast<char>('0' + value % 10);
    value /= 10;
  }
}

std::optional<unsigned> read_digits(std::string_view text) {
  // Nine digits reach 999999999 at most, which fits a 32-bit unsigned without overflow.
  if (text.empty() || text.size() > 9) {
    return std::nullopt;
  }
  unsigned value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') {
      return std::nullopt;
    }
    value = value * 10 + static_cast<unsigned>(c - '0');
  }
  return value;
}

}  // namespace plivex::calendar

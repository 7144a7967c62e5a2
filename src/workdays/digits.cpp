// SPDX-License-Identifier: MIT
#include "workdays/digits.hpp"

namespace plivex::workdays {

// Steps over digits one by one; a `pos` at or past the end comes back unchanged.
std::size_t skip_digits(std::string_view text, std::size_t pos) {
  while (pos < text.size() && is_digit(text[pos])) {
    ++pos;
  }
  return pos;
}

}  // namespace plivex::workdays

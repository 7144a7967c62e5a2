// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <string_view>

namespace plivex::workdays {

// Whether `c` is an ASCII digit; locale-independent, unlike std::isdigit.
inline bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The position of the first character at or after `pos` that is not an
// ASCII digit (or the text's size).
std::size_t skip_digits(std::string_view text, std::size_t pos);

}  // namespace plivex::workdays

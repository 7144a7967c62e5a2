// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace plivex::fuzz {

// Cuts a fuzz input into typed pieces. Strings end at a backslash followed by
// any other byte ("\\\\" stands for one backslash), so hand-written seeds stay
// readable while every byte value can still occur in a string.
class FuzzInput {
 public:
  FuzzInput(const std::uint8_t* data, std::size_t size)
      : m_rest(reinterpret_cast<const char*>(data), size) {}

  // The next byte, or 0 once the input is used up.
  std::uint8_t take_byte();
  // The next string, up to its terminator or the end of the input.
  std::string take_string();
  // The next eight bytes as the bits of a double (zero bits past the end).
  double take_double();
  // Whatever is left, consumed.
  std::string_view take_rest();

  bool empty() const { return m_rest.empty(); }

 private:
  std::string_view m_rest;
};

// Whether the bytes are well-formed UTF-8.
bool is_valid_utf8(std::string_view text);

}  // namespace plivex::fuzz

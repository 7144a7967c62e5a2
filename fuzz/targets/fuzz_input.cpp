// SPDX-License-Identifier: MIT
#include "fuzz_input.hpp"

#include <cstring>

#include <unistr.h>

namespace plivex::fuzz {

// Consumes the input front to back through m_rest, a view of the caller's bytes, so the order of
// the take calls decides which bytes become which value. Running out of input is no error and
// yields zeros or empty text.
std::uint8_t FuzzInput::take_byte() {
  if (m_rest.empty()) {
    return 0;
  }
  const auto byte = static_cast<std::uint8_t>(m_rest.front());
  m_rest.remove_prefix(1);
  return byte;
}

std::string FuzzInput::take_string() {
  std::string out;
  while (!m_rest.empty()) {
    const char c = m_rest.front();
    m_rest.remove_prefix(1);
    if (c == '\\' && !m_rest.empty()) {
      const char next = m_rest.front();
      m_rest.remove_prefix(1);
      // A doubled backslash falls through as one; a lone final backslash is kept as text.
      if (next != '\\') {
        return out;
      }
    }
    out += c;
  }
  return out;
}

double FuzzInput::take_double() {
  unsigned char bytes[sizeof(double)] = {};
  for (auto& byte : bytes) {
    byte = take_byte();
  }
  double value = 0.0;
  std::memcpy(&value, bytes, sizeof value);
  return value;
}

std::string_view FuzzInput::take_rest() {
  const std::string_view rest = m_rest;
  m_rest = {};
  return rest;
}

bool is_valid_utf8(std::string_view text) {
  return u8_check(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()) == nullptr;
}

}  // namespace plivex::fuzz

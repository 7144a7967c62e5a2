// SPDX-License-Identifier: MIT
#include "terminal_output.hpp"

#include <cstdint>

#include <unistr.h>

#include "fuzz_targets.hpp"

namespace plivex::fuzz {

// Helpers that check text meant for a terminal: one drops SGR sequences, one decodes the text code
// point by code point and puts requirements on each, one cuts it at line feeds. ESC itself counts
// as a control character in the second, so styled output has to pass through strip_sgr first.
std::string strip_sgr(std::string_view output) {
  std::string out;
  std::size_t pos = 0;
  while (pos < output.size()) {
    if (output.substr(pos, 2) == "\x1b[") {
      std::size_t end = pos + 2;
      while (end < output.size() &&
             ((output[end] >= '0' && output[end] <= '9') || output[end] == ';')) {
        ++end;
      }
      if (end < output.size() && output[end] == 'm') {
        pos = end + 1;
        continue;
      }
    }
    // An ESC that opens no complete sequence stays: "\x1b[1K" stops at K, not m, and is copied
    // whole, byte by byte.
    out += output[pos];
    ++pos;
  }
  return out;
}

void require_terminal_safe(std::string_view output, bool allow_tab) {
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(output.data());
  std::size_t pos = 0;
  while (pos < output.size()) {
    ucs4_t uc = 0;
    const int length = u8_mbtoucr(&uc, bytes + pos, output.size() - pos);
    require(length > 0, "terminal output is valid UTF-8");
    const bool allowed = uc == '\n' || (allow_tab && uc == '\t');
    require(allowed || !(uc < 0x20 || (uc >= 0x7f && uc <= 0x9f)),
            "terminal output holds no control character");
    require(!((uc >= 0x202a && uc <= 0x202e) || (uc >= 0x2066 && uc <= 0x2069)),
            "terminal output holds no bidirectional control");
    pos += static_cast<std::size_t>(length);
  }
}

std::vector<std::string_view> output_lines(std::string_view output) {
  std::vector<std::string_view> lines;
  while (true) {
    const auto end = output.find('\n');
    // Text ending in a line feed gives a last empty line: "a\n" yields "a" and "".
    lines.push_back(output.substr(0, end));
    if (end == std::string_view::npos) {
      return lines;
    }
    output.remove_prefix(end + 1);
  }
}

}  // namespace plivex::fuzz

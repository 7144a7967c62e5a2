// SPDX-License-Identifier: MIT
#include "ui/key.hpp"

#include <cstddef>
#include <cstdint>
#include <string_view>

#include <unistr.h>

namespace plivex::ui {
namespace {

// Longest escape sequence kept for decoding; longer ones are read and dropped.
constexpr std::size_t k_max_sequence_length = 16;

Key key_of(KeyKind kind) { return Key{kind, {}}; }

// Gets the bytes below 0x20, except Escape, and 0x7f from read_key(). Ctrl with a letter sends the
// letter's low five bits: 'U' is 0x55, so Ctrl-U arrives as 0x15.
Key control_key(unsigned char byte) {
  switch (byte) {
    // Each of the two bytes counts by itself, so a pasted CR LF is two presses of Enter.
    case '\r':
    case '\n':
      return key_of(KeyKind::enter);
    case 0x7f:
    case 0x08:
      return key_of(KeyKind::backspace);
    case 0x01:
      return key_of(KeyKind::home);
    case 0x05:
      return key_of(KeyKind::end);
    case 0x15:
      return key_of(KeyKind::kill_to_start);
    case 0x0b:
      return key_of(KeyKind::kill_to_end);
    case 0x17:
      return key_of(KeyKind::kill_word);
    case 0x03:
      return key_of(KeyKind::interrupt);
    case 0x04:
      return key_of(KeyKind::end_of_file);
    case 0x1a:
      return key_of(KeyKind::suspend);
    default:
      return key_of(KeyKind::ignored);
  }
}

// The first number of a CSI parameter list ("3" of "3;5"), 0 when absent.
int first_parameter(std::string_view parameters) {
  int value = 0;
  for (char c : parameters) {
    // The limit keeps a long run of digits from overflowing: the last step taken starts from at
    // most 1000, so the result never exceeds 10009.
    if (c < '0' || c > '9' || value > 1000) {
      break;
    }
    value = value * 10 + (c - '0');
  }
  return value;
}

// Shared by the ESC [ and ESC O forms, since terminals send arrows, Home and End in either,
// depending on their mode.
Key letter_key(unsigned char final_byte) {
  switch (final_byte) {
    case 'A':
      return key_of(KeyKind::up);
    case 'B':
      return key_of(KeyKind::down);
    case 'C':
      return key_of(KeyKind::right);
    case 'D':
      return key_of(KeyKind::left);
    case 'H':
      return key_of(KeyKind::home);
    case 'F':
      return key_of(KeyKind::end);
    default:
      return key_of(KeyKind::ignored);
  }
}

// Terminals differ in the number they send for Home and End, hence two for each.
Key tilde_key(std::string_view parameters) {
  switch (first_parameter(parameters)) {
    case 1:
    case 7:
      return key_of(KeyKind::home);
    case 4:
    case 8:
      return key_of(KeyKind::end);
    case 3:
      return key_of(KeyKind::delete_forward);
    default:
      return key_of(KeyKind::ignored);
  }
}

// ESC [ parameters intermediates final; modifiers ("1;5C") do not change the key.
Key read_csi(ByteSource& bytes) {
  std::string parameters;
  // Takes only bytes that follow at once, so a sequence that breaks off ends as an ignored key
  // instead of blocking the prompt.
  while (auto byte = bytes.next_pending()) {
    if (*byte >= 0x40 && *byte <= 0x7e) {
      if (parameters.size() > k_max_sequence_length) {
        return key_of(KeyKind::ignored);
      }
      return *byte == '~' ? tilde_key(parameters) : letter_key(*byte);
    }
    if (*byte < 0x20 || *byte > 0x3f) {
      return key_of(KeyKind::ignored);
    }
    // The string stops growing at 17 bytes, one over the limit, which marks the sequence as too
    // long. Reading goes on to the final byte, or the remainder would show up as typed characters.
    if (parameters.size() <= k_max_sequence_length) {
      parameters += static_cast<char>(*byte);
    }
  }
  return key_of(KeyKind::ignored);
}

// Called after ESC has been read. A pause after it means a lone Escape; a byte other than '[' or
// 'O' is consumed along with it, so Alt with a letter types nothing.
Key read_escape(ByteSource& bytes) {
  auto byte = bytes.next_pending();
  if (!byte) {
    return key_of(KeyKind::ignored);
  }
  if (*byte == '[') {
    return read_csi(bytes);
  }
  if (*byte == 'O') {
    auto final_byte = bytes.next_pending();
    return final_byte ? letter_key(*final_byte) : key_of(KeyKind::ignored);
  }
  return key_of(KeyKind::ignored);
}

// Returns 0 for bytes that cannot start a character: continuation bytes, 0xc0 and 0xc1 (overlong
// forms only) and those above 0xf4 (beyond U+10FFFF).
std::size_t utf8_length(unsigned char lead) {
  if (lead >= 0xc2 && lead <= 0xdf) {
    return 2;
  }
  if (lead >= 0xe0 && lead <= 0xef) {
    return 3;
  }
  if (lead >= 0xf0 && lead <= 0xf4) {
    return 4;
  }
  return 0;
}

// On a malformed character the bytes read so far are dropped, including the one that broke it off.
Key read_multibyte(unsigned char lead, ByteSource& bytes) {
  std::size_t length = utf8_length(lead);
  if (length == 0) {
    return key_of(KeyKind::ignored);
  }
  std::string text(1, static_cast<char>(lead));
  while (text.size() < length) {
    auto byte = bytes.next_pending();
    if (!byte || (*byte & 0xc0) != 0x80) {
      return key_of(KeyKind::ignored);
    }
    text += static_cast<char>(*byte);
  }
  const auto* data = reinterpret_cast<const std::uint8_t*>(text.data());
  ucs4_t code_point = 0;
  // The checks above still admit overlong forms and surrogates, such as e0 80 80, so the whole
  // character is validated before it is decoded.
  if (u8_check(data, text.size()) != nullptr) {
    return key_of(KeyKind::ignored);
  }
  u8_mbtouc(&code_point, data, text.size());
  if (code_point < 0xa0) {
    return key_of(KeyKind::ignored);  // C1 controls
  }
  return Key{KeyKind::character, std::move(text)};
}

}  // namespace

// Waits only for the first byte, which selects the decoder; the decoders read on with
// next_pending() and so never wait. resumed() describes the latest next(), so it is asked before
// any further read.
Key read_key(ByteSource& bytes) {
  auto byte = bytes.next();
  if (!byte) {
    return key_of(bytes.resumed() ? KeyKind::resumed : KeyKind::input_closed);
  }
  if (*byte == 0x1b) {
    return read_escape(bytes);
  }
  if (*byte >= 0x20 && *byte < 0x7f) {
    return Key{KeyKind::character, std::string(1, static_cast<char>(*byte))};
  }
  if (*byte >= 0x80) {
    return read_multibyte(*byte, bytes);
  }
  return control_key(*byte);
}

}  // namespace plivex::ui

// SPDX-License-Identifier: MIT
#include "ui/key.hpp"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>

#include <unistr.h>

namespace plivex::ui {
namespace {

// Longest escape sequence kept for decoding; longer ones are read and dropped.
constexpr std::size_t k_max_sequence_length = 16;

// Makes a key without text; only a character key carries any.
Key key_of(KeyKind kind) { return Key{kind, {}}; }

// Receives what read() has left after Escape, printable ASCII and the bytes from 0x80 up, that is
// 0x00 to 0x1f without 0x1b, and 0x7f. Carriage return and line feed both mean enter, and 0x7f and
// 0x08 both mean backspace, because terminals and their modes differ in which they send.
Key control_key(unsigned char byte) {
  switch (byte) {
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
    // The bound is tested before the multiplication, so value never passes 1000 * 10 + 9 = 10009
    // and a long run of digits cannot overflow. "3;5" stops at the semicolon with 3.
    if (c < '0' || c > '9' || value > 1000) {
      break;
    }
    value = value * 10 + (c - '0');
  }
  return value;
}

// Serves both forms of the cursor keys: ESC [ A from read_csi() and ESC O A from read_escape()
// give up alike.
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

// Home and End each have two numbers because terminals disagree on them. "3;5~" is read as 3, so a
// modified Delete still deletes.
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

// The bytes that may follow a UTF-8 lead byte: how many, and the range the
// first of them must fall in (the rest are 0x80 to 0xBF), so that overlong
// forms, surrogates and code points past U+10FFFF are never taken.
struct Continuation {
  std::size_t count = 0;  // 0: the byte starts no character
  unsigned char first_low = 0x80;
  unsigned char first_high = 0xbf;
};

// 0xed has to be tested before the range 0xe1 to 0xef that contains it, or surrogates would pass.
// Bytes 0x80 to 0xc1 and 0xf5 to 0xff match nothing and get a count of 0.
Continuation continuation_of(unsigned char lead) {
  if (lead >= 0xc2 && lead <= 0xdf) {
    return {1};
  }
  if (lead == 0xe0) {
    return {2, 0xa0, 0xbf};
  }
  if (lead == 0xed) {
    return {2, 0x80, 0x9f};
  }
  if (lead >= 0xe1 && lead <= 0xef) {
    return {2};
  }
  if (lead == 0xf0) {
    return {3, 0x90, 0xbf};
  }
  if (lead == 0xf4) {
    return {3, 0x80, 0x8f};
  }
  if (lead >= 0xf1 && lead <= 0xf3) {
    return {3};
  }
  return {};
}

}  // namespace

// ESC [ parameters intermediates final; modifiers ("1;5C") do not change the key.
Key KeyReader::read_csi() {
  std::string parameters;
  while (auto byte = next_pending()) {
    if (*byte >= 0x40 && *byte <= 0x7e) {
      // A size of 17 marks a sequence as too long, since collecting stops there. Its bytes are
      // still read up to the final one, so that they do not show up as typed characters.
      if (parameters.size() > k_max_sequence_length) {
        return key_of(KeyKind::ignored);
      }
      return *byte == '~' ? tilde_key(parameters) : letter_key(*byte);
    }
    if (*byte < 0x20 || *byte > 0x3f) {
      return key_of(KeyKind::ignored);
    }
    if (parameters.size() <= k_max_sequence_length) {
      parameters += static_cast<char>(*byte);
    }
  }
  // The bytes stopped coming before a final byte, so the unfinished sequence counts as one ignored
  // key.
  return key_of(KeyKind::ignored);
}

// Escape and the start of a sequence are the same byte, so timing decides: if nothing follows at
// once, it was Escape alone.
Key KeyReader::read_escape() {
  auto byte = next_pending();
  if (!byte) {
    return key_of(KeyKind::ignored);
  }
  if (*byte == '[') {
    return read_csi();
  }
  if (*byte == 'O') {
    auto final_byte = next_pending();
    return final_byte ? letter_key(*final_byte) : key_of(KeyKind::ignored);
  }
  // The byte after the Escape is dropped with it, so ESC followed by x does not type an x.
  return key_of(KeyKind::ignored);
}

// For 0xe2 0x82 0xac the count is 2, and the loop ends with three bytes in text. For 0xe2 0x82
// followed by a, the result is invalid and the a is kept for the next read().
Key KeyReader::read_character(unsigned char lead) {
  const Continuation continuation = continuation_of(lead);
  if (continuation.count == 0) {
    return key_of(KeyKind::invalid);
  }
  std::string text(1, static_cast<char>(lead));
  while (text.size() <= continuation.count) {
    const auto byte = next_pending();
    // Only the second byte has the narrowed range: after 0xe0, 0x80 is refused because it is below
    // 0xa0, while the third byte may be 0x80.
    const unsigned char low = text.size() == 1 ? continuation.first_low : 0x80;
    const unsigned char high = text.size() == 1 ? continuation.first_high : 0xbf;
    if (!byte || *byte < low || *byte > high) {
      m_kept = byte;  // the start of the next key, if anything
      return key_of(KeyKind::invalid);
    }
    text += static_cast<char>(*byte);
  }
  ucs4_t code_point = 0;
  u8_mbtouc(&code_point, reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
  if (code_point < 0xa0) {
    return key_of(KeyKind::ignored);  // C1 controls
  }
  return Key{KeyKind::character, std::move(text)};
}

// The kept byte was read before anything still in the source, so it has to come out first to keep
// the input in order.
std::optional<unsigned char> KeyReader::next_pending() {
  if (m_kept) {
    return std::exchange(m_kept, std::nullopt);
  }
  return m_bytes.next_pending();
}

Key KeyReader::read() {
  auto byte = m_kept ? std::exchange(m_kept, std::nullopt) : m_bytes.next();
  if (!byte) {
    // An empty byte can only come from the next() call just made, which is the call that resumed()
    // describes.
    return key_of(m_bytes.resumed() ? KeyKind::resumed : KeyKind::input_closed);
  }
  if (*byte == 0x1b) {
    return read_escape();
  }
  // 0x7f is left out here, so that control_key() sees it as backspace.
  if (*byte >= 0x20 && *byte < 0x7f) {
    return Key{KeyKind::character, std::string(1, static_cast<char>(*byte))};
  }
  if (*byte >= 0x80) {
    return read_character(*byte);
  }
  return control_key(*byte);
}

}  // namespace plivex::ui

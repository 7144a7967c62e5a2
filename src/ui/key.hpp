// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>

namespace plivex::ui {

// What a key press means to a prompt.
enum class KeyKind {
  character,  // a printable character, in Key::text
  enter,
  backspace,
  delete_forward,
  left,
  right,
  up,
  down,
  home,
  end,
  kill_to_start,  // Ctrl-U
  kill_to_end,    // Ctrl-K
  kill_word,      // Ctrl-W
  interrupt,      // Ctrl-C
  end_of_file,    // Ctrl-D
  input_closed,   // the input has ended
  ignored,        // anything else: unknown sequences, a lone Escape
};

// One decoded key press.
struct Key {
  KeyKind kind = KeyKind::ignored;
  std::string text;  // the UTF-8 character, for KeyKind::character

  bool operator==(const Key&) const = default;
};

// The raw bytes that a terminal sends for key presses.
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // The next byte, waiting as long as needed; std::nullopt once input ends.
  virtual std::optional<unsigned char> next() = 0;
  // The next byte only if it follows at once (the rest of an escape sequence
  // or of a character); std::nullopt otherwise.
  virtual std::optional<unsigned char> next_pending() = 0;
};

// Reads one key press; KeyKind::input_closed once the input has ended.
Key read_key(ByteSource& bytes);

}  // namespace plivex::ui

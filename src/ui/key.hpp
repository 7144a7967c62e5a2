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
  suspend,        // Ctrl-Z
  resumed,        // the program was stopped and has been continued since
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
  // The next byte, waiting as long as needed; std::nullopt once input ends,
  // or early when the program is continued after a stop (see resumed()).
  virtual std::optional<unsigned char> next() = 0;
  // The next byte only if it follows at once (the rest of an escape sequence
  // or of a character); std::nullopt otherwise.
  virtual std::optional<unsigned char> next_pending() = 0;
  // Whether a byte can be read at once, without waiting (more of a paste).
  virtual bool ready() = 0;
  // Whether the last next() gave no byte because the program was continued
  // after a stop, rather than because the input ended.
  virtual bool resumed() const { return false; }
};

// Reads one key press; KeyKind::resumed when the wait for it was cut short
// by a continue, KeyKind::input_closed once the input has ended.
Key read_key(ByteSource& bytes);

}  // namespace plivex::ui

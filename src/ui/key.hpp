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
  invalid,        // a byte that does not start a valid UTF-8 character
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

// Key presses read from a ByteSource. A byte read to see whether it
// continues a character, and found to start the next key, is kept for it.
class KeyReader {
 public:
  explicit KeyReader(ByteSource& bytes) : m_bytes(bytes) {}

  // Reads one key press; KeyKind::resumed when the wait for it was cut short
  // by a continue, KeyKind::input_closed once the input has ended. A byte
  // that cannot start a character, or whose character is cut short or
  // ill-formed, is KeyKind::invalid alone: the byte that showed it is the
  // start of the next key.
  Key read();
  // Whether a key can be read at once, without waiting (more of a paste).
  bool ready() { return m_kept.has_value() || m_bytes.ready(); }

 private:
  Key read_escape();
  Key read_csi();
  Key read_character(unsigned char lead);
  std::optional<unsigned char> next_pending();

  ByteSource& m_bytes;
  std::optional<unsigned char> m_kept;
};

}  // namespace plivex::ui

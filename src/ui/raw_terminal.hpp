// SPDX-License-Identifier: MIT
#pragma once

#include <iosfwd>

#include "ui/key.hpp"

namespace plivex::ui {

// How a prompt needs the terminal while it reads.
enum class InputMode {
  raw,          // key by key: no line editing, echo or signal keys (Ctrl-C is a byte)
  hidden_line,  // the terminal's own line editing, without echo
};

// Switches the terminal on `fd` to `mode` for as long as it lives. The saved
// modes are also what the signal handlers restore. Does nothing if `fd` is
// not a terminal.
class TerminalInputMode {
 public:
  TerminalInputMode(int fd, InputMode mode);
  ~TerminalInputMode();
  TerminalInputMode(const TerminalInputMode&) = delete;
  TerminalInputMode& operator=(const TerminalInputMode&) = delete;

 private:
  int m_fd;
  bool m_active = false;
};

// Hides the cursor on `out` for as long as it lives.
class HiddenCursor {
 public:
  explicit HiddenCursor(std::ostream& out);
  ~HiddenCursor();
  HiddenCursor(const HiddenCursor&) = delete;
  HiddenCursor& operator=(const HiddenCursor&) = delete;

 private:
  std::ostream& m_out;
};

// Key bytes read straight from a terminal file descriptor, unbuffered so
// that nothing typed is left in memory.
class TerminalByteSource : public ByteSource {
 public:
  explicit TerminalByteSource(int fd) : m_fd(fd) {}

  std::optional<unsigned char> next() override;
  std::optional<unsigned char> next_pending() override;

 private:
  int m_fd;
};

}  // namespace plivex::ui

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
// modes are also what the signal handlers restore, and `mode` is what they
// apply again when the program is continued after a stop. Does nothing if
// `fd` is not a terminal.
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
// that nothing typed is left in memory. A wait for a key ends early when the
// program is continued after a stop, so that the prompt can be drawn again.
class TerminalByteSource : public ByteSource {
 public:
  explicit TerminalByteSource(int fd) : m_fd(fd) {}

  std::optional<unsigned char> next() override;
  std::optional<unsigned char> next_pending() override;
  bool ready() override;
  bool resumed() const override { return m_resumed; }

 private:
  int m_fd;
  bool m_resumed = false;
};

// Stops the program as Ctrl-Z does where the terminal turns it into SIGTSTP
// (the terminal restored while it is stopped, see install_terminal_restore);
// returns once it is continued.
void stop_program();

// Whether the program has been continued after a stop since the last call.
bool take_resume();

// A descriptor that is readable while take_resume() would be true, or -1
// before install_terminal_restore().
int resume_fd();

}  // namespace plivex::ui

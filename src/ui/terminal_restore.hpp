// SPDX-License-Identifier: MIT
// Everything that restores the real terminal on every way out: the modes a
// prompt sets, the hidden cursor, and the signal handlers that put both back.
#pragma once

#include <iosfwd>
#include <optional>

namespace plivex::ui {

// The codes that hide and show the terminal's cursor.
inline constexpr const char* k_hide_cursor = "\x1b[?25l";
inline constexpr const char* k_show_cursor = "\x1b[?25h";

// Installs, once, handlers that restore the terminal (its modes, a visible
// cursor, a spinner's line cleared) and remove registered temporary files
// (files::TemporaryFileGuard) when the process is ended by a signal whose
// default action ends it (SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGUSR1, SIGUSR2,
// SIGALRM, SIGVTALRM, SIGPROF, SIGIO, SIGSTKFLT, SIGPWR, SIGXCPU and the
// real-time signals), and then end it with the conventional status; that do
// the same for the signals of a crash (SIGSEGV, SIGBUS, SIGILL, SIGFPE,
// SIGABRT, SIGSYS, SIGTRAP, on a stack of their own) before handing them on
// to what handled them before; that restore the terminal for as long
// as SIGTSTP stops the process and put the prompt's modes and hidden cursor
// back when it is continued; and that ignore SIGPIPE, so a closed output is
// an error the writers report.
void install_terminal_restore();

// Records whether the cursor is currently hidden, so a restore shows it.
void set_cursor_hidden(bool hidden);

// Records the transient status line a spinner keeps on `fd` (-1: none), so
// that a signal ending the process clears it first and what the shell says
// next starts a line of its own: on a terminal it is erased with an escape
// code or, where `blank_columns` is not 0, covered with that many blanks;
// elsewhere it is ended with a line break.
void set_status_line(int fd, int blank_columns = 0);

// How a prompt needs the terminal while it reads.
enum class InputMode {
  raw,          // key by key: no line editing, echo or signal keys (Ctrl-C is a byte)
  hidden_line,  // the terminal's own line editing, without echo
  unechoed,     // nothing echoed, not even Enter; signal keys still work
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

// While plivex works (a spinner turning): keys typed on the terminal `fd`
// are not echoed for as long as it lives, and whatever was typed meanwhile
// is discarded when it ends, so a key pressed during the work never answers
// the next prompt. Ctrl-C, Ctrl-\ and Ctrl-Z keep their meaning. Does nothing
// when `fd` is -1 or no terminal.
class IgnoredTyping {
 public:
  explicit IgnoredTyping(int fd);
  ~IgnoredTyping();
  IgnoredTyping(const IgnoredTyping&) = delete;
  IgnoredTyping& operator=(const IgnoredTyping&) = delete;

 private:
  int m_fd;
  std::optional<TerminalInputMode> m_mode;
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

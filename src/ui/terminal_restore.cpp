// SPDX-License-Identifier: MIT
// The process-wide terminal state that signal handlers restore. Everything
// the handler touches is a plain static or a lock-free atomic, and it only
// calls async-signal-safe functions.
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <climits>
#include <cstring>
#include <filesystem>
#include <ostream>

#include "files/temporary_files.hpp"
#include "ui/raw_terminal.hpp"
#include "ui/terminal.hpp"

namespace plivex::ui {
namespace {

constexpr std::array<int, 3> k_restore_signals = {SIGINT, SIGTERM, SIGHUP};

termios g_saved_modes{};
std::atomic<int> g_raw_fd{-1};  // the terminal whose modes a prompt changed, or -1
std::atomic<bool> g_cursor_hidden{false};
std::atomic<bool> g_installed{false};
int g_screen_fd = -1;  // standard output when it is a terminal

void write_all(int fd, const char* text) {
  std::size_t left = std::strlen(text);
  while (left > 0) {
    ssize_t written = ::write(fd, text, left);
    if (written <= 0) {
      return;
    }
    text += written;
    left -= static_cast<std::size_t>(written);
  }
}

extern "C" void restore_and_end(int signal_number) {
  int raw_fd = g_raw_fd.load();
  if (raw_fd >= 0) {
    tcsetattr(raw_fd, TCSANOW, &g_saved_modes);
  }
  if (g_screen_fd >= 0) {
    if (g_cursor_hidden.load()) {
      write_all(g_screen_fd, "\x1b[?25h");
    }
    write_all(g_screen_fd, "\r\x1b[2K");
  }
  files::remove_temporary_files();
  // Die of the same signal, so the parent sees the conventional status; it
  // is blocked in here and arrives as soon as the handler returns.
  struct sigaction default_action {};
  default_action.sa_handler = SIG_DFL;
  sigemptyset(&default_action.sa_mask);
  sigaction(signal_number, &default_action, nullptr);
  raise(signal_number);
}

}  // namespace

void install_terminal_restore() {
  if (g_installed.exchange(true)) {
    return;
  }
  g_screen_fd = isatty(STDOUT_FILENO) == 1 ? STDOUT_FILENO : -1;
  struct sigaction action {};
  action.sa_handler = restore_and_end;
  sigemptyset(&action.sa_mask);
  for (int signal_number : k_restore_signals) {
    sigaddset(&action.sa_mask, signal_number);
  }
  for (int signal_number : k_restore_signals) {
    struct sigaction previous {};
    sigaction(signal_number, nullptr, &previous);
    // A signal ignored by whoever started us (nohup) stays ignored.
    if (previous.sa_handler != SIG_IGN) {
      sigaction(signal_number, &action, nullptr);
    }
  }
}

void set_cursor_hidden(bool hidden) { g_cursor_hidden.store(hidden); }

TerminalInputMode::TerminalInputMode(int fd, InputMode mode) : m_fd(fd) {
  termios modes{};
  if (tcgetattr(fd, &modes) != 0) {
    return;
  }
  g_saved_modes = modes;
  g_raw_fd.store(fd);
  if (mode == InputMode::raw) {
    modes.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ISIG | IEXTEN);
    modes.c_iflag &= ~static_cast<tcflag_t>(IXON);
    modes.c_cc[VMIN] = 1;
    modes.c_cc[VTIME] = 0;
  } else {
    // The Enter still moves to the next line; the characters stay unseen.
    modes.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    modes.c_lflag |= ECHONL;
  }
  // TCSANOW keeps keys typed ahead of the prompt.
  m_active = tcsetattr(fd, TCSANOW, &modes) == 0;
  if (!m_active) {
    g_raw_fd.store(-1);
  }
}

TerminalInputMode::~TerminalInputMode() {
  if (m_active) {
    tcsetattr(m_fd, TCSANOW, &g_saved_modes);
    g_raw_fd.store(-1);
  }
}

HiddenCursor::HiddenCursor(std::ostream& out) : m_out(out) {
  set_cursor_hidden(true);
  m_out << "\x1b[?25l" << std::flush;
}

HiddenCursor::~HiddenCursor() {
  m_out << "\x1b[?25h" << std::flush;
  set_cursor_hidden(false);
}

}  // namespace plivex::ui

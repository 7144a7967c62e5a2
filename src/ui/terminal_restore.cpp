// SPDX-License-Identifier: MIT
// The process-wide terminal state that signal handlers restore. Everything
// the handler touches is a plain static or a lock-free atomic, and it only
// calls async-signal-safe functions.
#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstring>
#include <filesystem>
#include <ostream>
#include <vector>

#include "files/temporary_files.hpp"
#include "ui/terminal_restore.hpp"

namespace plivex::ui {
namespace {

// Signals whose default action ends the process and that come from outside
// at any moment: a user, a terminal, a timer, a resource limit. The real-time
// signals are added when installing. SIGPIPE and SIGXFSZ are ignored instead,
// so that a failed write is an error.
constexpr std::array k_ending_signals = {SIGINT,    SIGTERM, SIGHUP,  SIGQUIT, SIGUSR1,
                                         SIGUSR2,   SIGALRM, SIGVTALRM, SIGPROF, SIGIO,
                                         SIGSTKFLT, SIGPWR,  SIGXCPU};
// The signals of a crash: cleaned up after too, then handed on to whatever
// handled them before (the default action, or a sanitizer's report).
constexpr std::array k_crash_signals = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT, SIGSYS, SIGTRAP};
// Faults that the kernel raises again when the handler returns, since the
// instruction that caused them runs again.
constexpr std::array k_repeating_faults = {SIGSEGV, SIGBUS, SIGILL, SIGFPE};
// Room for the crash handler on a stack that has overflowed.
constexpr std::size_t k_crash_stack_size = std::size_t{64} * 1024;

termios g_saved_modes{};
termios g_prompt_modes{};       // what the prompt set, applied again after a stop
std::atomic<int> g_raw_fd{-1};  // the terminal whose modes a prompt changed, or -1
std::atomic<bool> g_cursor_hidden{false};
std::atomic<bool> g_installed{false};
std::atomic<bool> g_stops_handled{false};
int g_screen_fd = -1;                      // standard output when it is a terminal
std::array<int, 2> g_resume_pipe{-1, -1};  // a byte for each continue after a stop
std::atomic<int> g_status_fd{-1};          // where a spinner keeps its line, or -1
std::atomic<bool> g_status_on_terminal{false};
std::atomic<int> g_status_blanks{0};  // blanks that cover it, or 0 to erase it with a code
// What each crash signal did before, handed on to once cleaned up.
std::array<struct sigaction, k_crash_signals.size()> g_before_crash{};
alignas(16) std::array<char, k_crash_stack_size> g_crash_stack{};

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

// Clears a spinner's line that is not on the screen's descriptor (a
// command's messages go to standard error), or ends it where that is no
// terminal, so that the shell's "Terminated" starts a line of its own.
void end_status_line() {
  const int fd = g_status_fd.load();
  if (fd < 0 || fd == g_screen_fd) {
    return;
  }
  if (!g_status_on_terminal.load()) {
    write_all(fd, "\n");
    return;
  }
  const int blanks = g_status_blanks.load();
  if (blanks <= 0) {
    write_all(fd, g_cursor_hidden.load() ? "\r\x1b[2K\x1b[?25h" : "\r\x1b[2K");
    return;
  }
  static constexpr const char* k_blanks = "                                ";
  const int chunk = static_cast<int>(std::strlen(k_blanks));
  write_all(fd, "\r");
  for (int left = blanks; left > 0; left -= chunk) {
    write_all(fd, k_blanks + (left < chunk ? chunk - left : 0));
  }
  write_all(fd, "\r");
}

// Puts the terminal back and removes the registered temporary files, as the
// process ends.
void clean_up_before_the_end() {
  int raw_fd = g_raw_fd.load();
  if (raw_fd >= 0) {
    tcsetattr(raw_fd, TCSANOW, &g_saved_modes);
  }
  if (g_screen_fd >= 0) {
    if (g_cursor_hidden.load()) {
      write_all(g_screen_fd, k_show_cursor);
    }
    write_all(g_screen_fd, "\r\x1b[2K");
  }
  end_status_line();
  files::remove_temporary_files();
}

template <std::size_t N>
bool is_one_of(int signal_number, const std::array<int, N>& signals) {
  for (const int listed : signals) {
    if (listed == signal_number) {
      return true;
    }
  }
  return false;
}

// Cleans up after a crash, then lets the signal take its course as it would
// have without this handler: what handled it before is put back, and the
// signal comes again, raised anew unless it is a fault that repeats itself.
extern "C" void clean_up_and_crash(int signal_number, siginfo_t* info, void*) {
  clean_up_before_the_end();
  for (std::size_t i = 0; i < k_crash_signals.size(); ++i) {
    if (k_crash_signals[i] == signal_number) {
      sigaction(signal_number, &g_before_crash[i], nullptr);
    }
  }
  const bool raised_by_the_kernel = info != nullptr && info->si_code > 0;
  if (!raised_by_the_kernel || !is_one_of(signal_number, k_repeating_faults)) {
    raise(signal_number);  // blocked in here: taken as the handler returns
  }
}

extern "C" void restore_and_end(int signal_number) {
  clean_up_before_the_end();
  // Die of the same signal, so the parent sees the conventional status; it
  // is blocked in here and arrives as soon as the handler returns.
  struct sigaction default_action {};
  default_action.sa_handler = SIG_DFL;
  sigemptyset(&default_action.sa_mask);
  sigaction(signal_number, &default_action, nullptr);
  raise(signal_number);
}

// Stops the program with SIGTSTP's default action, from within its handler,
// and returns once it is continued.
void stop_here() {
  struct sigaction default_action {};
  default_action.sa_handler = SIG_DFL;
  sigemptyset(&default_action.sa_mask);
  struct sigaction ours {};
  sigaction(SIGTSTP, &default_action, &ours);
  sigset_t stop_signal;
  sigemptyset(&stop_signal);
  sigaddset(&stop_signal, SIGTSTP);
  // Held back while the handler runs, the signal is taken on unblocking it:
  // the program stops there, and carries on from there once continued.
  raise(SIGTSTP);
  pthread_sigmask(SIG_UNBLOCK, &stop_signal, nullptr);
  pthread_sigmask(SIG_BLOCK, &stop_signal, nullptr);
  sigaction(SIGTSTP, &ours, nullptr);
}

// The terminal as it was found while the program is stopped; the prompt's
// modes and hidden cursor again once it is continued, and a byte down the
// resume pipe so that a prompt waiting for a key draws itself anew.
extern "C" void restore_and_stop(int) {
  const int saved_errno = errno;
  const int raw_fd = g_raw_fd.load();
  const bool hidden = g_cursor_hidden.load() && g_screen_fd >= 0;
  if (raw_fd >= 0) {
    tcsetattr(raw_fd, TCSANOW, &g_saved_modes);
  }
  if (hidden) {
    write_all(g_screen_fd, k_show_cursor);
  }
  stop_here();
  if (raw_fd >= 0) {
    tcsetattr(raw_fd, TCSANOW, &g_prompt_modes);
  }
  if (hidden) {
    write_all(g_screen_fd, k_hide_cursor);
  }
  if (g_resume_pipe[1] >= 0) {
    const char byte = 1;
    [[maybe_unused]] const ssize_t ignored = ::write(g_resume_pipe[1], &byte, 1);
  }
  errno = saved_errno;
}

// Installs `handler` for `signal_number` unless whoever started us ignores
// it (nohup) or something in the process already handles it; true when
// installed.
bool install(int signal_number, const struct sigaction& handler) {
  struct sigaction previous {};
  sigaction(signal_number, nullptr, &previous);
  if ((previous.sa_flags & SA_SIGINFO) != 0 || previous.sa_handler != SIG_DFL) {
    return false;
  }
  return sigaction(signal_number, &handler, nullptr) == 0;
}

// Handles the signals of a crash on a stack of their own (a stack that
// overflowed has no room left), before whatever handled them: unless that
// ignores them.
void install_crash_cleanup() {
  stack_t current{};
  if (sigaltstack(nullptr, &current) == 0 && (current.ss_flags & SS_DISABLE) != 0) {
    stack_t own{};
    own.ss_sp = g_crash_stack.data();
    own.ss_size = g_crash_stack.size();
    sigaltstack(&own, nullptr);
  }
  struct sigaction action {};
  sigemptyset(&action.sa_mask);
  for (const int signal_number : k_ending_signals) {
    sigaddset(&action.sa_mask, signal_number);
  }
  action.sa_sigaction = clean_up_and_crash;
  action.sa_flags = SA_SIGINFO | SA_ONSTACK;
  for (std::size_t i = 0; i < k_crash_signals.size(); ++i) {
    struct sigaction& before = g_before_crash[i];
    if (sigaction(k_crash_signals[i], nullptr, &before) == 0 &&
        ((before.sa_flags & SA_SIGINFO) != 0 || before.sa_handler != SIG_IGN)) {
      sigaction(k_crash_signals[i], &action, nullptr);
    }
  }
}

}  // namespace

void install_terminal_restore() {
  if (g_installed.exchange(true)) {
    return;
  }
  g_screen_fd = isatty(STDOUT_FILENO) == 1 ? STDOUT_FILENO : -1;
  // A write to a closed pipe fails with EPIPE instead of ending the program
  // with the terminal still in a prompt's modes; the writers report it.
  signal(SIGPIPE, SIG_IGN);
  if (pipe2(g_resume_pipe.data(), O_NONBLOCK | O_CLOEXEC) != 0) {
    g_resume_pipe = {-1, -1};
  }

  std::vector<int> ending(k_ending_signals.begin(), k_ending_signals.end());
  for (int signal_number = SIGRTMIN; signal_number <= SIGRTMAX; ++signal_number) {
    ending.push_back(signal_number);
  }
  struct sigaction action {};
  sigemptyset(&action.sa_mask);
  for (int signal_number : ending) {
    sigaddset(&action.sa_mask, signal_number);
  }
  sigaddset(&action.sa_mask, SIGTSTP);
  action.sa_handler = restore_and_end;
  for (int signal_number : ending) {
    install(signal_number, action);
  }
  // Reads interrupted by a stop carry on; a prompt learns of it by the pipe.
  action.sa_handler = restore_and_stop;
  action.sa_flags = SA_RESTART;
  g_stops_handled.store(install(SIGTSTP, action));
  install_crash_cleanup();
}

void stop_program() {
  if (g_stops_handled.load()) {
    raise(SIGTSTP);
    take_resume();  // the caller knows it was continued
  }
}

bool take_resume() {
  if (g_resume_pipe[0] < 0) {
    return false;
  }
  bool resumed = false;
  std::array<char, 16> bytes{};
  ssize_t count = 0;
  while ((count = ::read(g_resume_pipe[0], bytes.data(), bytes.size())) > 0 ||
         (count < 0 && errno == EINTR)) {
    resumed = resumed || count > 0;
  }
  return resumed;
}

int resume_fd() { return g_resume_pipe[0]; }

void set_cursor_hidden(bool hidden) { g_cursor_hidden.store(hidden); }

void set_status_line(int fd, int blank_columns) {
  if (fd >= 0 && fd != g_status_fd.load()) {
    g_status_on_terminal.store(isatty(fd) == 1);
  }
  g_status_blanks.store(blank_columns);
  g_status_fd.store(fd);
}

TerminalInputMode::TerminalInputMode(int fd, InputMode mode) : m_fd(fd) {
  termios modes{};
  if (tcgetattr(fd, &modes) != 0) {
    return;
  }
  g_saved_modes = modes;
  if (mode == InputMode::raw) {
    modes.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ISIG | IEXTEN);
    modes.c_iflag &= ~static_cast<tcflag_t>(IXON);
    modes.c_cc[VMIN] = 1;
    modes.c_cc[VTIME] = 0;
  } else if (mode == InputMode::hidden_line) {
    // The Enter still moves to the next line; the characters stay unseen.
    modes.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    modes.c_lflag |= ECHONL;
  } else {
    modes.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL);
  }
  g_prompt_modes = modes;
  g_raw_fd.store(fd);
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

IgnoredTyping::IgnoredTyping(int fd) : m_fd(fd) {
  if (fd >= 0 && isatty(fd) == 1) {
    m_mode.emplace(fd, InputMode::unechoed);
  }
}

IgnoredTyping::~IgnoredTyping() {
  if (m_mode) {
    // Before the modes go back, so nothing typed can reach the next prompt.
    tcflush(m_fd, TCIFLUSH);
  }
}

HiddenCursor::HiddenCursor(std::ostream& out) : m_out(out) {
  set_cursor_hidden(true);
  m_out << k_hide_cursor << std::flush;
}

HiddenCursor::~HiddenCursor() {
  m_out << k_show_cursor << std::flush;
  set_cursor_hidden(false);
}

}  // namespace plivex::ui

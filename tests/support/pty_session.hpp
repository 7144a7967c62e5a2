// SPDX-License-Identifier: MIT
#pragma once

#include <sys/types.h>
#include <termios.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "support/virtual_screen.hpp"

namespace plivex::testing {

// Keys as a terminal sends them.
namespace keys {
inline constexpr std::string_view up = "\x1b[A";
inline constexpr std::string_view down = "\x1b[B";
inline constexpr std::string_view right = "\x1b[C";
inline constexpr std::string_view left = "\x1b[D";
inline constexpr std::string_view home = "\x1b[H";
inline constexpr std::string_view end = "\x1b[F";
inline constexpr std::string_view delete_forward = "\x1b[3~";
inline constexpr std::string_view enter = "\r";
inline constexpr std::string_view backspace = "\x7f";
inline constexpr std::string_view escape = "\x1b";
inline constexpr std::string_view ctrl_a = "\x01";
inline constexpr std::string_view ctrl_c = "\x03";
inline constexpr std::string_view ctrl_d = "\x04";
inline constexpr std::string_view ctrl_e = "\x05";
inline constexpr std::string_view ctrl_k = "\x0b";
inline constexpr std::string_view ctrl_u = "\x15";
inline constexpr std::string_view ctrl_w = "\x17";
inline constexpr std::string_view ctrl_z = "\x1a";
inline constexpr std::string_view ctrl_backslash = "\x1c";
}  // namespace keys

// A program running on a pseudo-terminal of its own, with a terminal
// emulator as the screen: send it keys, wait for text to show, read the
// screen and every byte it wrote, and collect its exit status. The child is
// killed when the session ends.
class PtySession {
 public:
  // Starts argv[0] (a path) with exactly `env` ("NAME=value") in `cwd`.
  PtySession(std::vector<std::string> argv, std::vector<std::string> env,
             const std::filesystem::path& cwd, int rows = 40, int cols = 120);
  ~PtySession();
  PtySession(const PtySession&) = delete;
  PtySession& operator=(const PtySession&) = delete;

  // Types `keys` as they are.
  void send(std::string_view keys);
  // Whether `text` shows on the screen within `timeout`.
  bool wait_for(std::string_view text, std::chrono::milliseconds timeout);
  // Whether `done` holds within `timeout`, reading output meanwhile.
  bool wait_until(const std::function<bool()>& done, std::chrono::milliseconds timeout);
  // The screen as UTF-8 text: one line a row, trailing blanks removed.
  std::string screen() const { return m_screen.text(); }
  // Every byte the program wrote so far.
  const std::string& raw_output() const { return m_raw; }
  // The terminal's modes as the program left them (the pty is shared).
  termios modes() const;
  // The child's process id, to send it signals.
  pid_t pid() const { return m_pid; }
  // The process group the terminal has in its foreground (a job that a
  // shell with job control started), to send signals as the terminal does.
  pid_t foreground_group() const;
  // The exit code, 128 + the signal number if a signal ended it, or -1 if it
  // is still running after `timeout`.
  int wait_exit(std::chrono::milliseconds timeout);

 private:
  // Reads what is ready, waiting at most `timeout`; false once the child's
  // side is closed.
  bool pump(std::chrono::milliseconds timeout);
  void write_all(std::string_view bytes);

  int m_master = -1;
  pid_t m_pid = -1;
  int m_exit_status = -1;
  bool m_closed = false;
  std::string m_raw;
  std::string m_answers;  // from the terminal, not yet sent
  VirtualScreen m_screen;
};

}  // namespace plivex::testing

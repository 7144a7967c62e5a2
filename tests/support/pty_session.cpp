// SPDX-License-Identifier: MIT
#include "support/pty_session.hpp"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <stdexcept>
#include <system_error>
#include <thread>

#include <vterm.h>

namespace plivex::testing {
namespace {

using Clock = std::chrono::steady_clock;

// Answers from the emulator (cursor position reports and the like) go back
// to the program as if the terminal had sent them.
void answer_program(const char* bytes, std::size_t length, void* user) {
  int master = *static_cast<int*>(user);
  while (length > 0) {
    ssize_t written = ::write(master, bytes, length);
    if (written <= 0) {
      return;
    }
    bytes += written;
    length -= static_cast<std::size_t>(written);
  }
}

void append_utf8(std::string& out, std::uint32_t code_point) {
  if (code_point < 0x80) {
    out += static_cast<char>(code_point);
  } else if (code_point < 0x800) {
    out += static_cast<char>(0xc0 | (code_point >> 6));
    out += static_cast<char>(0x80 | (code_point & 0x3f));
  } else if (code_point < 0x10000) {
    out += static_cast<char>(0xe0 | (code_point >> 12));
    out += static_cast<char>(0x80 | ((code_point >> 6) & 0x3f));
    out += static_cast<char>(0x80 | (code_point & 0x3f));
  } else {
    out += static_cast<char>(0xf0 | (code_point >> 18));
    out += static_cast<char>(0x80 | ((code_point >> 12) & 0x3f));
    out += static_cast<char>(0x80 | ((code_point >> 6) & 0x3f));
    out += static_cast<char>(0x80 | (code_point & 0x3f));
  }
}

std::chrono::milliseconds left_until(Clock::time_point deadline) {
  auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
  return std::max(left, std::chrono::milliseconds(0));
}

}  // namespace

PtySession::PtySession(std::vector<std::string> argv, std::vector<std::string> env,
                       std::filesystem::path cwd, int rows, int cols)
    : m_rows(rows), m_cols(cols) {
  if (argv.empty()) {
    throw std::invalid_argument("PtySession needs a program to run");
  }
  m_vterm = vterm_new(rows, cols);
  vterm_set_utf8(m_vterm, 1);
  m_screen = vterm_obtain_screen(m_vterm);
  vterm_screen_reset(m_screen, 1);
  vterm_output_set_callback(m_vterm, answer_program, &m_master);

  // Everything the child needs is built before fork: after it, only
  // async-signal-safe calls are allowed.
  std::vector<char*> args;
  for (auto& arg : argv) {
    args.push_back(arg.data());
  }
  args.push_back(nullptr);
  std::vector<char*> environment;
  for (auto& entry : env) {
    environment.push_back(entry.data());
  }
  environment.push_back(nullptr);
  std::string dir = cwd.string();
  winsize size{};
  size.ws_row = static_cast<unsigned short>(rows);
  size.ws_col = static_cast<unsigned short>(cols);

  m_pid = forkpty(&m_master, nullptr, nullptr, &size);
  if (m_pid < 0) {
    vterm_free(m_vterm);
    throw std::system_error(errno, std::generic_category(), "forkpty");
  }
  if (m_pid == 0) {
    if (chdir(dir.c_str()) != 0) {
      _exit(126);
    }
    execve(args[0], args.data(), environment.data());
    _exit(127);
  }
  fcntl(m_master, F_SETFL, fcntl(m_master, F_GETFL) | O_NONBLOCK);
}

PtySession::~PtySession() {
  if (m_pid > 0 && m_exit_status == -1) {
    kill(m_pid, SIGKILL);
    waitpid(m_pid, nullptr, 0);
  }
  if (m_master >= 0) {
    close(m_master);
  }
  vterm_free(m_vterm);
}

void PtySession::send(std::string_view keys) {
  while (!keys.empty()) {
    ssize_t written = ::write(m_master, keys.data(), keys.size());
    if (written > 0) {
      keys.remove_prefix(static_cast<std::size_t>(written));
    } else if (written < 0 && (errno == EAGAIN || errno == EINTR)) {
      pump(std::chrono::milliseconds(10));  // let the program drain its input
    } else {
      return;
    }
  }
}

bool PtySession::wait_for(std::string_view text, std::chrono::milliseconds timeout) {
  auto deadline = Clock::now() + timeout;
  for (;;) {
    if (screen().find(text) != std::string::npos) {
      return true;
    }
    if (Clock::now() >= deadline) {
      return false;
    }
    if (!pump(std::min(left_until(deadline), std::chrono::milliseconds(50)))) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }
}

std::string PtySession::screen() {
  std::string text;
  for (int row = 0; row < m_rows; ++row) {
    if (row > 0) {
      text += '\n';
    }
    text += row_text(row);
  }
  return text;
}

std::string PtySession::raw_output() { return m_raw; }

termios PtySession::modes() const {
  termios modes{};
  tcgetattr(m_master, &modes);
  return modes;
}

int PtySession::wait_exit(std::chrono::milliseconds timeout) {
  auto deadline = Clock::now() + timeout;
  while (m_exit_status == -1) {
    int status = 0;
    pid_t done = waitpid(m_pid, &status, WNOHANG);
    if (done == m_pid) {
      m_exit_status = WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status);
      break;
    }
    if (Clock::now() >= deadline) {
      return -1;
    }
    if (!pump(std::min(left_until(deadline), std::chrono::milliseconds(20)))) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }
  // Whatever the program wrote last is still waiting in the pty.
  while (pump(std::chrono::milliseconds(0))) {
  }
  return m_exit_status;
}

bool PtySession::pump(std::chrono::milliseconds timeout) {
  if (m_closed) {
    return false;
  }
  pollfd output{m_master, POLLIN, 0};
  int ready = ::poll(&output, 1, static_cast<int>(timeout.count()));
  if (ready <= 0) {
    return false;
  }
  char buffer[4096];
  ssize_t count = ::read(m_master, buffer, sizeof buffer);
  if (count > 0) {
    m_raw.append(buffer, static_cast<std::size_t>(count));
    vterm_input_write(m_vterm, buffer, static_cast<std::size_t>(count));
    return true;
  }
  if (count < 0 && (errno == EAGAIN || errno == EINTR)) {
    return false;
  }
  m_closed = true;  // EIO: every copy of the child's side is closed
  return false;
}

std::string PtySession::row_text(int row) {
  std::string text;
  for (int col = 0; col < m_cols;) {
    VTermScreenCell cell{};
    vterm_screen_get_cell(m_screen, VTermPos{row, col}, &cell);
    if (cell.chars[0] == 0) {
      text += ' ';
    } else {
      for (int i = 0; i < VTERM_MAX_CHARS_PER_CELL && cell.chars[i] != 0; ++i) {
        append_utf8(text, cell.chars[i]);
      }
    }
    col += std::max(1, static_cast<int>(cell.width));
  }
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

}  // namespace plivex::testing

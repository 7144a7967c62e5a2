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
#include <stdexcept>
#include <system_error>
#include <thread>

namespace plivex::testing {
namespace {

using Clock = std::chrono::steady_clock;

// Never negative: poll() takes a negative timeout as a wait without end.
std::chrono::milliseconds left_until(Clock::time_point deadline) {
  auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
  return std::max(left, std::chrono::milliseconds(0));
}

}  // namespace

// The screen's callback appends to m_answers, which is declared before m_screen and so is already
// constructed when the screen is. `argv` and `env` are copies, as exec wants pointers to writable
// text.
PtySession::PtySession(std::vector<std::string> argv, std::vector<std::string> env,
                       const std::filesystem::path& cwd, int rows, int cols)
    // The terminal's answers (cursor position reports) go back to the program,
    // once the output that asked for them has been taken in.
    : m_screen(rows, cols, [this](std::string_view answer) { m_answers += answer; }) {
  if (argv.empty()) {
    throw std::invalid_argument("PtySession needs a program to run");
  }

  // Everything the child needs is built before fork: after it, only
  // async-signal-safe calls are allowed.
  std::vector<char*> args;
  args.reserve(argv.size() + 1);
  for (auto& arg : argv) {
    args.push_back(arg.data());
  }
  args.push_back(nullptr);
  std::vector<char*> environment;
  environment.reserve(env.size() + 1);
  for (auto& entry : env) {
    environment.push_back(entry.data());
  }
  environment.push_back(nullptr);
  std::string dir = cwd.string();
  winsize size{};
  size.ws_row = static_cast<unsigned short>(rows);
  size.ws_col = static_cast<unsigned short>(cols);

  // The child gets the new pty as its controlling terminal and as standard input, output and
  // error, already at the given size.
  m_pid = forkpty(&m_master, nullptr, nullptr, &size);
  if (m_pid < 0) {
    throw std::system_error(errno, std::generic_category(), "forkpty");
  }
  if (m_pid == 0) {
    // _exit skips the exit handlers and buffered output copied from the test process. wait_exit()
    // reports 126 for a folder that cannot be entered and 127 for a program that cannot be
    // started.
    if (chdir(dir.c_str()) != 0) {
      _exit(126);
    }
    execve(args[0], args.data(), environment.data());
    _exit(127);
  }
  // Without this, a write to a program that is not reading could block for good; now it fails with
  // EAGAIN and write_all() can read output meanwhile.
  fcntl(m_master, F_SETFL, fcntl(m_master, F_GETFL) | O_NONBLOCK);
}

PtySession::~PtySession() {
  // A status other than -1 means the child was already reaped. Its id may then belong to another
  // process, so it must not be signalled.
  if (m_pid > 0 && m_exit_status == -1) {
    kill(m_pid, SIGKILL);
    waitpid(m_pid, nullptr, 0);
  }
  if (m_master >= 0) {
    close(m_master);
  }
}

void PtySession::send(std::string_view keys) { write_all(keys); }

void PtySession::write_all(std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t written = ::write(m_master, bytes.data(), bytes.size());
    if (written > 0) {
      // A write may take only part of the bytes; the rest goes in the next round.
      bytes.remove_prefix(static_cast<std::size_t>(written));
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
    // Looked at before the clock, so text already on the screen is found even with a timeout of
    // zero.
    if (screen().find(text) != std::string::npos) {
      return true;
    }
    if (Clock::now() >= deadline) {
      return false;
    }
    // pump() returns at once when the pty is closed; the short sleep keeps the loop from spinning
    // until the deadline.
    if (!pump(std::min(left_until(deadline), std::chrono::milliseconds(50)))) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }
}

bool PtySession::wait_until(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
  auto deadline = Clock::now() + timeout;
  for (;;) {
    if (done()) {
      return true;
    }
    if (Clock::now() >= deadline) {
      return false;
    }
    // Waits in slices of at most 20 ms, because `done` may depend on something that produces no
    // output to wake poll().
    if (!pump(std::min(left_until(deadline), std::chrono::milliseconds(20)))) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }
}

termios PtySession::modes() const {
  termios modes{};
  tcgetattr(m_master, &modes);
  return modes;
}

pid_t PtySession::foreground_group() const { return tcgetpgrp(m_master); }

int PtySession::wait_exit(std::chrono::milliseconds timeout) {
  auto deadline = Clock::now() + timeout;
  // The status is kept, so a later call returns it again without waiting for a child that is
  // already reaped.
  while (m_exit_status == -1) {
    int status = 0;
    pid_t done = waitpid(m_pid, &status, WNOHANG);
    if (done == m_pid) {
      // A child killed by SIGKILL, signal 9, gives 128 + 9 = 137.
      m_exit_status = WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status);
      break;
    }
    if (Clock::now() >= deadline) {
      return -1;
    }
    // Output must be read while waiting: a program blocked on a full pty would never get to exit.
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
    m_screen.feed(std::string_view(buffer, static_cast<std::size_t>(count)));
    // Taken out and cleared before sending, since write_all() may call pump() again, which would
    // otherwise send the same answers twice.
    std::string answers = std::move(m_answers);
    m_answers.clear();
    write_all(answers);
    return true;
  }
  if (count < 0 && (errno == EAGAIN || errno == EINTR)) {
    return false;
  }
  m_closed = true;  // EIO: every copy of the child's side is closed
  return false;
}

}  // namespace plivex::testing

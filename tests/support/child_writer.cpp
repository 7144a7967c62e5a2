// SPDX-License-Identifier: MIT
#include "support/child_writer.hpp"

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string_view>

namespace plivex::testing {
namespace {

// Interrupts a write at a known point: the forked child's producer writes its bytes, reports
// through a pipe and sleeps, while the parent blocks on that pipe before it sends the signal and
// reaps the child.
void write_fully(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written <= 0) {
      return;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

}  // namespace

int signal_part_way(const std::function<void(const Producer&)>& write, int signal_number) {
  int ready[2];
  if (::pipe(ready) != 0) {
    return -1;
  }
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(ready[0]);
    const rlimit no_core{0, 0};
    ::setrlimit(RLIMIT_CORE, &no_core);
    write([&](int fd, const std::string&) -> files::WriteResult {
      write_fully(fd, std::string(1 << 20, 'x'));
      write_fully(ready[1], "!");
      // A handled signal makes pause() return, so the loop keeps the producer from ever returning
      // to `write`.
      for (;;) {
        ::pause();
      }
    });
    ::_exit(0);
  }
  ::close(ready[1]);
  char byte = 0;
  // If the child ends without reporting, read() gives 0, because the parent has closed its own
  // write end.
  const bool part_written = ::read(ready[0], &byte, 1) == 1;
  ::close(ready[0]);
  ::kill(child, part_written ? signal_number : SIGKILL);
  int status = 0;
  ::waitpid(child, &status, 0);
  return part_written ? status : -1;
}

bool ended_by(int status, int signal_number) {
  return status != -1 && WIFSIGNALED(status) && WTERMSIG(status) == signal_number;
}

}  // namespace plivex::testing

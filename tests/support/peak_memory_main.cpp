// SPDX-License-Identifier: MIT
// peak_memory OUT PROGRAM [ARGUMENT...]: runs PROGRAM and writes its peak
// resident memory in KiB to OUT, ending as it ended. Started from a small
// process, the program's peak is its own: a process forked from a large test
// would count the test's pages it began with.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

int main(int argc, char** argv) {
  if (argc < 3) {
    return 125;
  }
  const pid_t child = ::fork();
  if (child == 0) {
    ::execv(argv[2], argv + 2);
    ::_exit(127);
  }
  int status = 0;
  rusage usage{};
  if (child < 0 || ::wait4(child, &status, 0, &usage) != child) {
    return 125;
  }
  std::ofstream(argv[1]) << usage.ru_maxrss << '\n';
  return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status);
}

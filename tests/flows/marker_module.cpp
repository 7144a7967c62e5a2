// SPDX-License-Identifier: MIT
// A shared object that leaves a file named "marker_module_loaded" in the
// working directory of whatever process loads it: proof that a library was
// made to load foreign code.
#include <fcntl.h>
#include <unistd.h>

namespace {

__attribute__((constructor)) void leave_marker() {
  const int fd = ::open("marker_module_loaded", O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
  if (fd >= 0) {
    ::close(fd);
  }
}

}  // namespace

// SPDX-License-Identifier: MIT
#include "process_measure.hpp"

#include <cstdlib>
#include <ctime>
#include <fstream>

namespace plivex::bench {

// Reads CPU time from the kernel's process clock, which adds up all threads, and memory figures
// from Linux's /proc/self.
double cpu_seconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

long status_kb(const std::string& name) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    // The colon must follow the name at once, so a name that merely begins a longer one does not
    // match.
    if (line.size() > name.size() && line.compare(0, name.size(), name) == 0 &&
        line[name.size()] == ':') {
      return std::atol(line.c_str() + name.size() + 1);
    }
  }
  return 0;
}

void reset_peak_resident() {
  std::ofstream clear_refs("/proc/self/clear_refs");
  clear_refs << "5";
}

}  // namespace plivex::bench

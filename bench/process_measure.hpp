// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace plivex::bench {

// The CPU time this process has used, in seconds.
double cpu_seconds();

// A "<name>: <n> kB" figure of /proc/self/status (VmRSS, VmHWM); 0 when
// there is none.
long status_kb(const std::string& name);

// Restarts the peak RSS at the current RSS, so that what came before (the
// input's making) does not count as the measured step's peak.
void reset_peak_resident();

}  // namespace plivex::bench

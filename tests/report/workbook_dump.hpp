// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "support/debian_python.hpp"

namespace plivex::report::testing {

using plivex::testing::run_python_on;

// Whether openpyxl is there to open workbooks with.
inline bool have_openpyxl() { return plivex::testing::have_python_module("openpyxl"); }

}  // namespace plivex::report::testing

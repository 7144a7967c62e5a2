// SPDX-License-Identifier: MIT
#pragma once

#include <ostream>

#include "files/write_result.hpp"

namespace plivex::files {

// Readable failure messages for write results.
inline void PrintTo(const WriteResult& result, std::ostream* out) {
  if (result.ok()) {
    *out << "written";
  } else {
    *out << "failed: " << result.reason();
  }
}

}  // namespace plivex::files

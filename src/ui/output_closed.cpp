// SPDX-License-Identifier: MIT
#include "ui/output_closed.hpp"

#include <ostream>

namespace plivex::ui {

// Turns a failed stream into an exception; flushing before the test brings buffered write errors
// to light.
OutputClosed::OutputClosed() : std::runtime_error("the output is closed") {}

void flush_output(std::ostream& out) {
  out.flush();
  if (!out) {
    throw OutputClosed();
  }
}

}  // namespace plivex::ui

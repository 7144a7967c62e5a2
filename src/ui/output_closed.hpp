// SPDX-License-Identifier: MIT
#pragma once

#include <iosfwd>
#include <stdexcept>

namespace plivex::ui {

// The program's output can no longer be written (a pipe whose reader has
// gone, a terminal hung up). The writers of this layer throw it so that the
// program ends by unwinding, which restores the terminal on the way out.
class OutputClosed : public std::runtime_error {
 public:
  OutputClosed();
};

// Flushes `out`; throws OutputClosed once writing to it has failed.
void flush_output(std::ostream& out);

}  // namespace plivex::ui

// SPDX-License-Identifier: MIT
#include "ui/output_closed.hpp"

#include <ostream>

#include "ui/ui_words.hpp"

namespace plivex::ui {

// Flushing pushes buffered text out first, so that a write error shows in the stream state tested
// afterwards.
OutputClosed::OutputClosed() : std::runtime_error(ui_words(UiWord::output_closed)) {}

void flush_output(std::ostream& out) {
  out.flush();
  if (!out) {
    throw OutputClosed();
  }
}

}  // namespace plivex::ui

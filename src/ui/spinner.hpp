// SPDX-License-Identifier: MIT
#pragma once

#include <memory>

#include "ui/console_options.hpp"
#include "ui/style_sheet.hpp"
#include "ui/text.hpp"

namespace plivex::ui {

// A transient status line: a spinner turning beside a status text, drawn by
// a thread of its own for as long as the object lives, then erased with the
// cursor shown again. Draws nothing where the output is not interactive.
class Spinner {
 public:
  // Shows `status` at once; throws OutputClosed when the output has failed.
  Spinner(const ConsoleOptions& options, const StyleSheet& styles, const Text& status);
  ~Spinner();
  Spinner(const Spinner&) = delete;
  Spinner& operator=(const Spinner&) = delete;

  // Shows `status` instead, at once (progress on long work).
  void set_status(const Text& status);

 private:
  struct State;
  std::unique_ptr<State> m_state;
};

}  // namespace plivex::ui

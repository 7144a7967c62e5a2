// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <iosfwd>

#include "ui/color_mode.hpp"

namespace plivex::ui {

// Where and how a console writes. Built once at start-up from the real
// terminal (see terminal_options.hpp); tests pass a string stream.
struct ConsoleOptions {
  std::ostream* out = nullptr;
  ColorMode color_mode = ColorMode::none;
  // The terminal's width in columns, asked each time something is laid out.
  std::function<int()> width = [] { return 80; };
  // Whether the output is a terminal that a spinner may animate on.
  bool interactive = false;
  // Whether the locale's characters are UTF-8, so that block elements show.
  bool utf8 = true;
  // The terminal keys are typed on, whose typing a spinner's work neither
  // echoes nor keeps for the next prompt (see IgnoredTyping); -1 for none,
  // as when standard input is not a terminal and its lines are the answers.
  int typing_fd = -1;
};

}  // namespace plivex::ui

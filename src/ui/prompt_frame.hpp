// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "ui/line_editor.hpp"
#include "ui/prompt_look.hpp"

namespace plivex::ui {

// One styled line of a prompt and the columns it takes on screen.
struct FrameLine {
  std::string styled;
  int width = 0;
};

// A prompt as it stands on screen: its lines and where the cursor goes.
struct Frame {
  std::vector<FrameLine> lines;
  int cursor_line = 0;
  int cursor_column = 0;
};

// The select prompt while choosing: the question with its hint, then the
// choices with the pointer at `current`.
Frame select_frame(const PromptLook& look, std::string_view message,
                   const std::vector<std::string>& choices, std::size_t current);

// A text prompt while typing; `masked` shows one '*' a character.
Frame text_frame(const PromptLook& look, std::string_view message, const LineEditor& editor,
                 bool masked);

// The line a prompt leaves behind: mark, question and, unless empty, the
// answer in the answer style.
FrameLine answered_line(const PromptLook& look, std::string_view message, std::string_view answer);

// Redraws frames over each other in place; tracks where the cursor is.
class FrameWriter {
 public:
  // The codes that replace what was drawn before by `frame`, on a terminal
  // `columns` wide (long lines wrap).
  std::string draw(const Frame& frame, int columns);
  // The codes that replace what was drawn before by `line` and leave the
  // cursor at the start of the next line.
  std::string finish(const FrameLine& line);

 private:
  std::string clear();

  int m_cursor_row = 0;  // rows from the top of the frame to the cursor
};

}  // namespace plivex::ui

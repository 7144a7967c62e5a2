// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/line_editor.hpp"
#include "ui/prompt_look.hpp"

namespace plivex::ui {

// A stretch of a prompt line in one style.
struct FrameRun {
  std::string code;  // the codes that start its style; empty for plain text
  std::string text;

  bool operator==(const FrameRun&) const = default;
};

// One styled line of a prompt and the columns it takes on screen.
struct FrameLine {
  std::vector<FrameRun> runs;
  std::string reset;  // the codes that end a styled run
  int width = 0;

  // The line as it is written: each styled run ended by the reset.
  std::string styled() const;

  bool operator==(const FrameLine&) const = default;
};

// A prompt as it stands on screen: its lines and where the cursor goes.
struct Frame {
  std::vector<FrameLine> lines;
  int cursor_line = 0;
  int cursor_column = 0;

  bool operator==(const Frame&) const = default;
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

// Redraws frames over each other in place; tracks what is on screen and
// where the cursor is, so that a redraw writes only what changed: nothing for
// the same frame, a cursor move when only the cursor moved, the new text when
// the cursor's line only grew at its end, else the whole frame.
class FrameWriter {
 public:
  // The codes that replace what was drawn before by `frame`, on a terminal
  // `columns` wide (long lines wrap).
  std::string draw(const Frame& frame, int columns);
  // The codes that replace what was drawn before by `line` and leave the
  // cursor at the start of the next line.
  std::string finish(const FrameLine& line);
  // The codes that leave what was drawn on screen and put the cursor at the
  // start of a fresh line below it, where the next draw starts anew.
  std::string leave();
  // Forgets what was drawn (the screen may have changed behind our back, as
  // while the program was stopped): the next draw starts anew where the
  // cursor is, at the start of its line.
  void forget();

 private:
  std::string redraw(const Frame& frame, int columns);
  // The codes that only add to the cursor's line, if that is all it takes.
  std::optional<std::string> extend(const Frame& frame, int columns);
  std::string move_to(int row, int column);
  std::string clear();

  Frame m_frame;  // what is on screen, when m_drawn
  bool m_drawn = false;
  int m_columns = 0;
  int m_cursor_row = 0;  // rows from the top of the frame to the cursor
  int m_bottom_row = 0;  // the lowest row reached, which exists on screen
};

}  // namespace plivex::ui

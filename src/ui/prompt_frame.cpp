// SPDX-License-Identifier: MIT
#include "ui/prompt_frame.hpp"

#include <algorithm>

#include <fmt/format.h>

#include "ui/terminal_text.hpp"

namespace plivex::ui {
namespace {

constexpr std::string_view k_qmark = "?";
constexpr std::string_view k_pointer = "\u276f";
constexpr std::string_view k_select_hint = "(Use arrow keys)";

// Builds a styled line while counting its columns.
class LineBuilder {
 public:
  explicit LineBuilder(const PromptLook& look) : m_look(look) {}

  LineBuilder& add(std::string_view element, std::string_view text) {
    m_line.styled += m_look.paint(element, text);
    m_line.width += display_width(text);
    return *this;
  }
  LineBuilder& add_plain(std::string_view text) {
    m_line.styled += text;
    m_line.width += display_width(text);
    return *this;
  }
  int width() const { return m_line.width; }
  FrameLine line() const { return m_line; }

 private:
  const PromptLook& m_look;
  FrameLine m_line;
};

LineBuilder question(const PromptLook& look, std::string_view message) {
  LineBuilder builder(look);
  builder.add("qmark", k_qmark).add_plain(" ").add("question", message);
  return builder;
}

int rows_taken(int width, int columns) { return width <= 0 ? 1 : (width + columns - 1) / columns; }

}  // namespace

Frame select_frame(const PromptLook& look, std::string_view message,
                   const std::vector<std::string>& choices, std::size_t current) {
  Frame frame;
  LineBuilder head = question(look, message);
  head.add_plain(" ").add("instruction", k_select_hint);
  frame.lines.push_back(head.line());
  for (std::size_t i = 0; i < choices.size(); ++i) {
    LineBuilder row(look);
    if (i == current) {
      row.add_plain(" ").add("pointer", k_pointer).add_plain(" ");
      row.add("highlighted", choices[i]);
    } else {
      row.add_plain("   ").add_plain(choices[i]);
    }
    frame.lines.push_back(row.line());
  }
  frame.cursor_column = head.width();
  return frame;
}

Frame text_frame(const PromptLook& look, std::string_view message, const LineEditor& editor,
                 bool masked) {
  LineBuilder line = question(look, message);
  line.add_plain(" ");
  int prefix = line.width();
  int cursor = editor.cursor_column();
  if (masked) {
    line.add("text", std::string(editor.character_count(), '*'));
    cursor = static_cast<int>(editor.characters_before_cursor());
  } else {
    line.add("text", editor.text());
  }
  return Frame{{line.line()}, 0, prefix + cursor};
}

FrameLine answered_line(const PromptLook& look, std::string_view message, std::string_view answer) {
  LineBuilder line = question(look, message);
  if (!answer.empty()) {
    line.add_plain(" ").add("answer", answer);
  }
  return line.line();
}

std::string FrameWriter::draw(const Frame& frame, int columns) {
  columns = std::max(columns, 1);
  std::string out = clear();
  int top_of_cursor_line = 0;
  int row = 0;  // the row being written, from the top of the frame
  for (std::size_t i = 0; i < frame.lines.size(); ++i) {
    if (i > 0) {
      out += "\r\n";
      ++row;
    }
    if (static_cast<int>(i) == frame.cursor_line) {
      top_of_cursor_line = row;
    }
    out += frame.lines[i].styled;
    // After a line that fills its last row the cursor waits at that row's end.
    row += rows_taken(frame.lines[i].width, columns) - 1;
  }
  int target_row = top_of_cursor_line + frame.cursor_column / columns;
  int target_column = frame.cursor_column % columns;
  // A cursor just past a full last row needs a row of its own.
  for (; row < target_row; ++row) {
    out += "\r\n";
  }
  out += "\r";
  if (row > target_row) {
    out += fmt::format("\x1b[{}A", row - target_row);
  }
  if (target_column > 0) {
    out += fmt::format("\x1b[{}C", target_column);
  }
  m_cursor_row = target_row;
  return out;
}

std::string FrameWriter::finish(const FrameLine& line) {
  std::string out = clear();
  out += line.styled;
  out += "\r\n";
  return out;
}

std::string FrameWriter::clear() {
  std::string out = "\r";
  if (m_cursor_row > 0) {
    out += fmt::format("\x1b[{}A", m_cursor_row);
  }
  out += "\x1b[J";
  m_cursor_row = 0;
  return out;
}

}  // namespace plivex::ui

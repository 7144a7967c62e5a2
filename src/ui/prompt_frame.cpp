// SPDX-License-Identifier: MIT
#include "ui/prompt_frame.hpp"

#include <algorithm>

#include <fmt/format.h>

#include "ui/terminal_text.hpp"
#include "ui/ui_words.hpp"

namespace plivex::ui {
namespace {

constexpr std::string_view k_qmark = "?";
constexpr std::string_view k_pointer = "\u276f";

// Builds a styled line while counting its columns. Its texts may come from
// outside (a default from the environment, a typed answer): what could steer
// the terminal or break the line shows as U+FFFD.
class LineBuilder {
 public:
  explicit LineBuilder(const PromptLook& look) : m_look(look) { m_line.reset = look.reset(); }

  LineBuilder& add(std::string_view element, std::string_view text) {
    return add_run(m_look.code(element), text);
  }
  LineBuilder& add_plain(std::string_view text) { return add_run({}, text); }
  int width() const { return m_line.width; }
  FrameLine line() const { return m_line; }

 private:
  LineBuilder& add_run(std::string code, std::string_view text) {
    std::string shown = terminal_safe_line(text);
    m_line.width += display_width(shown);
    m_line.runs.push_back(FrameRun{std::move(code), std::move(shown)});
    return *this;
  }

  // Held by reference, so the look has to outlive the builder; the finished line holds its own
  // copies of the codes.
  const PromptLook& m_look;
  FrameLine m_line;
};

LineBuilder question(const PromptLook& look, std::string_view message) {
  LineBuilder builder(look);
  builder.add("qmark", k_qmark).add_plain(" ").add("question", message);
  return builder;
}

// Rounds up, and an empty line still takes a row: at 80 columns, widths 0 and 80 take 1 row and 81
// takes 2. `columns` must be above 0, which draw ensures.
int rows_taken(int width, int columns) { return width <= 0 ? 1 : (width + columns - 1) / columns; }

// The row, from the top of the frame, on which line `index` starts.
int top_of_line(const Frame& frame, int index, int columns) {
  int row = 0;
  for (int i = 0; i < index && i < static_cast<int>(frame.lines.size()); ++i) {
    row += rows_taken(frame.lines[static_cast<std::size_t>(i)].width, columns);
  }
  return row;
}

// Whether `now` is `before` with text added at the end of its last run.
bool grew_at_end(const FrameLine& before, const FrameLine& now) {
  // Text that adds no columns, such as a combining mark, does not count as growth and leads to a
  // full redraw.
  if (before.runs.empty() || before.runs.size() != now.runs.size() || before.reset != now.reset ||
      now.width <= before.width) {
    return false;
  }
  const std::size_t last = before.runs.size() - 1;
  for (std::size_t i = 0; i < last; ++i) {
    if (before.runs[i] != now.runs[i]) {
      return false;
    }
  }
  const FrameRun& old_run = before.runs[last];
  const FrameRun& new_run = now.runs[last];
  return old_run.code == new_run.code && new_run.text.size() > old_run.text.size() &&
         new_run.text.compare(0, old_run.text.size(), old_run.text) == 0;
}

}  // namespace

Frame select_frame(const PromptLook& look, std::string_view message,
                   const std::vector<std::string>& choices, std::size_t current) {
  Frame frame;
  LineBuilder head = question(look, message);
  head.add_plain(" ").add("instruction", ui_text(UiWord::select_hint));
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
  int cursor = 0;
  if (masked) {
    line.add("text", std::string(editor.character_count(), '*'));
    cursor = static_cast<int>(editor.characters_before_cursor());
  } else {
    line.add("text", editor.text());
    // Counted as shown, where a control takes the column of its U+FFFD.
    const std::string_view before = std::string_view(editor.text()).substr(0, editor.cursor());
    cursor = display_width(terminal_safe_line(before));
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

std::string FrameLine::styled() const {
  std::string out;
  for (const auto& run : runs) {
    if (run.code.empty()) {
      out += run.text;
    } else {
      out += run.code + run.text + reset;
    }
  }
  return out;
}

std::string FrameWriter::draw(const Frame& frame, int columns) {
  // The width is used as a divisor below, so 0 or less becomes 1.
  columns = std::max(columns, 1);
  // The shortcuts hold only at the same width, since another width wraps the lines differently.
  if (m_drawn && columns == m_columns) {
    if (frame == m_frame) {
      return {};
    }
    if (frame.lines == m_frame.lines) {
      const int top = top_of_line(frame, frame.cursor_line, columns);
      // A column past the width lies on a wrapped row: column 85 at 80 columns is 1 row down,
      // column 5.
      std::string out = move_to(top + frame.cursor_column / columns, frame.cursor_column % columns);
      m_frame = frame;
      return out;
    }
    if (auto out = extend(frame, columns)) {
      m_frame = frame;
      return *out;
    }
  }
  return redraw(frame, columns);
}

std::string FrameWriter::redraw(const Frame& frame, int columns) {
  // Has to come first: it climbs to the top by the old cursor row, which is replaced at the end of
  // this method.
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
    out += frame.lines[i].styled();
    // After a line that fills its last row the cursor waits at that row's end.
    row += rows_taken(frame.lines[i].width, columns) - 1;
  }
  // With a width of 80 and the cursor at column 80 of an 80-column terminal, the text ends on row
  // 0 but the target is row 1, column 0.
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
  // Zero is left out because terminals take a count of 0 as 1 and would move the cursor.
  if (target_column > 0) {
    out += fmt::format("\x1b[{}C", target_column);
  }
  m_frame = frame;
  m_drawn = true;
  m_columns = columns;
  m_cursor_row = target_row;
  m_bottom_row = row;
  return out;
}

std::optional<std::string> FrameWriter::extend(const Frame& frame, int columns) {
  const int last = static_cast<int>(frame.lines.size()) - 1;
  if (frame.lines.size() != m_frame.lines.size() || frame.cursor_line != last ||
      m_frame.cursor_line != last) {
    return std::nullopt;
  }
  const auto index = static_cast<std::size_t>(last);
  const FrameLine& before = m_frame.lines[index];
  const FrameLine& now = frame.lines[index];
  // The cursor stood at the end of the line and stays at its new end.
  if (m_frame.cursor_column != before.width || frame.cursor_column != now.width ||
      !grew_at_end(before, now) ||
      !std::equal(frame.lines.begin(), frame.lines.end() - 1, m_frame.lines.begin())) {
    return std::nullopt;
  }
  const FrameRun& run = now.runs.back();
  // Only the new tail is written: "ab" grown to "abc" sends "c". Its style code is sent again
  // because the reset ended the style after the earlier text.
  const std::string_view added = std::string_view(run.text).substr(before.runs.back().text.size());
  std::string out =
      run.code.empty() ? std::string(added) : run.code + std::string(added) + now.reset;
  const int target_row = top_of_line(frame, last, columns) + now.width / columns;
  // A terminal holds the cursor at the end of a row it has just filled. At 80 columns a width of
  // 80 thus needs the line break to reach row 1, the row worked out above.
  if (now.width % columns == 0) {
    out += "\r\n";  // the cursor gets a row of its own, as in a full redraw
  }
  m_cursor_row = target_row;
  m_bottom_row = std::max(m_bottom_row, target_row);
  return out;
}

std::string FrameWriter::move_to(int row, int column) {
  std::string out = "\r";
  if (row < m_cursor_row) {
    out += fmt::format("\x1b[{}A", m_cursor_row - row);
  } else if (row > m_cursor_row) {
    // Rows drawn before are there to move down to; the cursor makes new ones.
    const int existing = std::min(row, m_bottom_row) - m_cursor_row;
    if (existing > 0) {
      out += fmt::format("\x1b[{}B", existing);
    }
    // Moving down by code stops at the bottom of the screen, while a line feed there scrolls. From
    // row 0 with the bottom at 1, reaching row 3 takes one move down and two line breaks.
    for (int at = std::max(m_cursor_row, m_bottom_row); at < row; ++at) {
      out += "\r\n";
    }
    m_bottom_row = std::max(m_bottom_row, row);
  }
  if (column > 0) {
    out += fmt::format("\x1b[{}C", column);
  }
  m_cursor_row = row;
  return out;
}

std::string FrameWriter::finish(const FrameLine& line) {
  // Clearing also forgets the frame, so the finished line is not tracked and the next draw leaves
  // it alone.
  std::string out = clear();
  out += line.styled();
  out += "\r\n";
  return out;
}

std::string FrameWriter::leave() {
  if (!m_drawn) {
    return {};
  }
  // The cursor may stand above the last row, as in a select, so it goes to the bottom first to
  // keep the fresh line from landing inside the frame.
  std::string out = move_to(m_bottom_row, 0);
  out += "\r\n";
  forget();
  return out;
}

void FrameWriter::forget() {
  // The old frame and width stay stored, but draw does not look at them while this is false.
  m_drawn = false;
  m_cursor_row = 0;
  m_bottom_row = 0;
}

std::string FrameWriter::clear() {
  std::string out = "\r";
  if (m_cursor_row > 0) {
    out += fmt::format("\x1b[{}A", m_cursor_row);
  }
  // Erases from the cursor to the end of the screen, so the cursor must already be at the frame's
  // top left.
  out += "\x1b[J";
  forget();
  return out;
}

}  // namespace plivex::ui

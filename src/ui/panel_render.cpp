// SPDX-License-Identifier: MIT
#include "ui/panel_render.hpp"

#include <algorithm>
#include <vector>

#include "ui/render.hpp"
#include "ui/terminal_text.hpp"

namespace plivex::ui {

namespace {

// Draws a panel as a string of styled lines joined by line breaks, with none after the last. The
// body is split into lines first, because the widest of them and the title together fix the width
// of the whole box. The top border, each padded row and the bottom border are then built to that
// width and rendered one by one. Widths are counted in terminal columns, not bytes.
std::string repeat(std::string_view piece, int count) {
  std::string out;
  for (int i = 0; i < count; ++i) {
    out += piece;
  }
  return out;
}

std::vector<std::string> styles_of(const std::string& style) {
  return style.empty() ? std::vector<std::string>() : std::vector<std::string>{style};
}

// The pieces a box is drawn with.
struct BoxGlyphs {
  std::string_view top_left, top_right, bottom_left, bottom_right, across, down;
};

BoxGlyphs glyphs_of(PanelBorder border) {
  if (border == PanelBorder::ascii) {
    return {"+", "+", "+", "+", "-", "|"};
  }
  return {"╭", "╮", "╰", "╯", "─", "│"};
}

}  // namespace

std::string render_panel(const Panel& panel, const StyleSheet& sheet, ColorMode mode) {
  std::vector<Text> lines = split_lines(blank_tabs(panel.body));
  // A last line without content is not drawn as an empty row, but a body that is one empty line
  // keeps its row.
  if (lines.size() > 1 && lines.back().spans.empty()) {
    lines.pop_back();
  }
  int content_width = 0;
  for (const auto& line : lines) {
    content_width = std::max(content_width, display_width(line));
  }

  std::string title = terminal_safe(panel.title);
  // Tabs and line breaks in the title become blanks, because either would break the one-line top
  // border and its measured width.
  std::replace_if(
      title.begin(), title.end(), [](char c) { return c == '\t' || c == '\n'; }, ' ');
  const int title_width = display_width(title);
  // Between the corners: the content and its padding, or the title and its blanks.
  const int inner = std::max(content_width + 2, title.empty() ? 0 : title_width + 2);
  // Widened to match the title: content of 3 columns under a title of 7 gives inner = max(5, 9) =
  // 9 and rows of 7.
  content_width = inner - 2;

  const auto border = styles_of(panel.border_style);
  const BoxGlyphs box = glyphs_of(panel.border);
  std::string top(box.top_left);
  if (title.empty()) {
    top += repeat(box.across, inner);
  } else {
    // An odd dash goes to the right: inner 10 and a title of 3 leave 5 dashes, 2 before and 3
    // after.
    const int dashes = inner - title_width - 2;
    top += repeat(box.across, dashes / 2) + ' ' + title + ' ' +
           repeat(box.across, dashes - dashes / 2);
  }
  top += box.top_right;

  std::string out = render(literal(top, border), sheet, mode);
  for (const auto& line : lines) {
    Text row = literal(box.down, border);
    row.append(" ");
    row.append(line);
    // Fills the row up to the common width; the extra 1 is the right-hand padding.
    row.append(std::string(static_cast<std::size_t>(content_width - display_width(line) + 1), ' '));
    row.append(box.down, border);
    out += '\n' + render(row, sheet, mode);
  }
  const std::string bottom =
      std::string(box.bottom_left) + repeat(box.across, inner) + std::string(box.bottom_right);
  out += '\n' + render(literal(bottom, border), sheet, mode);
  return out;
}

}  // namespace plivex::ui

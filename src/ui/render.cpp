// SPDX-License-Identifier: MIT
#include "ui/render.hpp"

#include <algorithm>

#include "ui/style_resolve.hpp"
#include "ui/terminal_text.hpp"

namespace plivex::ui {

namespace {

// Turns styled text into terminal output and measures or cuts it for layouts. render() resolves a
// span's nested style texts against the sheet, gathers neighbours of equal look into one run, and
// hands the run to append_styled(), which puts the codes around the text between line breaks. An
// empty run or line gets no codes.
void append_styled(std::string& out, std::string_view text, const Style& style, ColorMode mode) {
  const std::string on = sgr(style, mode);
  const std::string off = on.empty() ? std::string() : sgr_reset(mode);
  std::size_t pos = 0;
  while (pos <= text.size()) {
    auto end = text.find('\n', pos);
    if (end == std::string_view::npos) {
      end = text.size();
    }
    if (end > pos) {
      out += on;
      out += text.substr(pos, end - pos);
      out += off;
    }
    if (end == text.size()) {
      break;
    }
    out += '\n';
    pos = end + 1;
  }
}

}  // namespace

std::string render(const Text& text, const StyleSheet& sheet, ColorMode mode) {
  std::string out;
  std::string run;
  Style run_style;
  for (const auto& span : text.spans) {
    const Style style = resolve_styles(span.styles, sheet);
    // Spans with different style texts but the same resolved look share one pair of codes. The
    // first comparison may flush an empty run, which writes nothing.
    if (style != run_style) {
      append_styled(out, run, run_style, mode);
      run.clear();
      run_style = style;
    }
    run += terminal_safe(span.text);
  }
  // The last run has no style change after it, so it is flushed here.
  append_styled(out, run, run_style, mode);
  return out;
}

int display_width(const Text& line) {
  int width = 0;
  for (const auto& span : line.spans) {
    width += display_width(span.text);
  }
  return width;
}

std::vector<Text> split_lines(const Text& text) {
  std::vector<Text> lines(1);
  for (const auto& span : text.spans) {
    std::string_view rest = span.text;
    // A break at the very end still opens a new line: "a\n" gives two lines, the second empty.
    for (auto end = rest.find('\n'); end != std::string_view::npos; end = rest.find('\n')) {
      lines.back().append(rest.substr(0, end), span.styles);
      lines.emplace_back();
      rest.remove_prefix(end + 1);
    }
    lines.back().append(rest, span.styles);
  }
  return lines;
}

Text blank_tabs(const Text& text) {
  Text out = text;
  for (auto& span : out.spans) {
    std::replace(span.text.begin(), span.text.end(), '\t', ' ');
  }
  return out;
}

}  // namespace plivex::ui

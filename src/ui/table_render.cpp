// SPDX-License-Identifier: MIT
#include "ui/table_render.hpp"

#include <algorithm>
#include <vector>

#include "ui/render.hpp"
#include "ui/terminal_text.hpp"

namespace plivex::ui {

namespace {

// A wrapped column is not squeezed below this (or its own width).
constexpr int k_min_wrap_width = 10;

using Cell = std::vector<std::string>;  // the cell's lines

// Lays a table out in columns and renders it as styled lines. lay_out() turns headers and rows
// into cells, lists of lines already made terminal-safe, and measures the columns; render_table()
// wraps the widest column if the table is too wide, then builds title, header and rows as Text and
// passes them to render(). Widths are measured on the cleaned text, since that is what appears.
// Tabs become blanks here because a tab's width depends on where it starts.
Cell make_cell(const std::string& text) {
  std::string safe = terminal_safe(text);
  std::replace(safe.begin(), safe.end(), '\t', ' ');
  Cell lines;
  std::size_t pos = 0;
  while (true) {
    const auto end = safe.find('\n', pos);
    lines.push_back(safe.substr(pos, end == std::string::npos ? end : end - pos));
    if (end == std::string::npos) {
      return lines;
    }
    pos = end + 1;
  }
}

int cell_width(const Cell& cell) {
  int width = 0;
  for (const auto& line : cell) {
    width = std::max(width, display_width(line));
  }
  return width;
}

// Wraps line by line, so the breaks already in the cell are kept.
Cell wrap_cell(const Cell& cell, int width) {
  Cell wrapped;
  for (const auto& line : cell) {
    for (auto& piece : wrap_words(line, width)) {
      wrapped.push_back(std::move(piece));
    }
  }
  return wrapped;
}

// The blanks before and after a cell of a line.
struct Padding {
  int before = 1;
  int after = 1;
};

// The padding of column `c`: a blank on either side, or in a compact table
// one blank before every cell but the first.
Padding padding_of(const Table& table, std::size_t c) {
  if (table.compact) {
    return {c == 0 ? 0 : 1, 0};
  }
  return {};
}

// Appends one blank-padded cell line; only the text itself takes the style.
void append_cell_line(Text& line, const std::string& content, int width, Justify justify,
                      const std::string& style, Padding padding) {
  const int spare = width - display_width(content);
  int before = 0;
  if (justify == Justify::right) {
    before = spare;
  } else if (justify == Justify::center) {
    before = spare / 2;
  }
  line.append(std::string(static_cast<std::size_t>(padding.before + before), ' '));
  if (style.empty()) {
    line.append(content);
  } else {
    line.append(content, {style});
  }
  line.append(std::string(static_cast<std::size_t>(padding.after + spare - before), ' '));
}

// A row without a running cell.
constexpr std::size_t k_no_run = static_cast<std::size_t>(-1);

// A table's header and row cells, and each column's width before wrapping.
struct Laid {
  std::vector<Cell> headers;
  std::vector<std::vector<Cell>> rows;
  std::vector<std::size_t> runs_from;  // per row, its running cell's column, or k_no_run
  std::vector<int> widths;
  std::vector<Padding> paddings;  // per column
  int width = 0;  // the columns' widths and their padding
};

// The column a running row's text starts in: its last non-empty cell's.
std::size_t running_column(const std::vector<Cell>& cells) {
  for (std::size_t c = cells.size(); c-- > 0;) {
    if (cell_width(cells[c]) > 0) {
      return c;
    }
  }
  return k_no_run;
}

// Where column `column` starts: the widths and padding of those before it.
int column_offset(const Laid& laid, std::size_t column) {
  int offset = 0;
  for (std::size_t c = 0; c < column; ++c) {
    offset += laid.widths[c] + laid.paddings[c].before + laid.paddings[c].after;
  }
  return offset;
}

// Widens a running cell's own column by what the table lacks to hold it.
void make_room_for_runs(Laid& laid) {
  for (std::size_t r = 0; r < laid.rows.size(); ++r) {
    const std::size_t from = laid.runs_from[r];
    if (from == k_no_run) {
      continue;
    }
    const Padding padding = laid.paddings[from];
    const int needed =
        column_offset(laid, from) + padding.before + cell_width(laid.rows[r][from]) + padding.after;
    if (needed > laid.width) {
      laid.widths[from] += needed - laid.width;
      laid.width = needed;
    }
  }
}

Laid lay_out(const Table& table) {
  const std::size_t column_count = table.columns.size();
  std::vector<bool> running(table.rows.size(), false);
  for (const std::size_t r : table.running_rows) {
    if (r < running.size()) {
      running[r] = true;
    }
  }
  Laid laid;
  for (const auto& column : table.columns) {
    laid.headers.push_back(make_cell(column.header));
  }
  for (std::size_t r = 0; r < table.rows.size(); ++r) {
    const auto& row = table.rows[r];
    std::vector<Cell> cells;
    for (std::size_t c = 0; c < column_count; ++c) {
      cells.push_back(make_cell(c < row.size() ? row[c] : std::string()));
    }
    laid.runs_from.push_back(running[r] ? running_column(cells) : k_no_run);
    laid.rows.push_back(std::move(cells));
  }
  laid.widths.assign(column_count, 0);
  for (std::size_t c = 0; c < column_count; ++c) {
    laid.widths[c] = cell_width(laid.headers[c]);
    for (std::size_t r = 0; r < laid.rows.size(); ++r) {
      if (laid.runs_from[r] != c) {
        laid.widths[c] = std::max(laid.widths[c], cell_width(laid.rows[r][c]));
      }
    }
    laid.paddings.push_back(padding_of(table, c));
    laid.width += laid.widths[c] + laid.paddings[c].before + laid.paddings[c].after;
  }
  make_room_for_runs(laid);
  return laid;
}

}  // namespace

// The width without any wrapping; the title does not count.
int table_width(const Table& table) { return lay_out(table).width; }

namespace {

// Narrows the widest column (the last of equals) by wrapping its cells, so
// that the table fits `terminal_width` if that can be done.
void fit_to_width(Laid& laid, int terminal_width) {
  std::vector<int>& widths = laid.widths;
  if (widths.empty() || terminal_width <= 0 || laid.width <= terminal_width) {
    return;
  }
  const auto widest = static_cast<std::size_t>(
      std::max_element(widths.rbegin(), widths.rend()).base() - widths.begin() - 1);
  const int target = std::max(widths[widest] - (laid.width - terminal_width),
                              std::min(widths[widest], k_min_wrap_width));
  laid.headers[widest] = wrap_cell(laid.headers[widest], target);
  int wrapped_width = cell_width(laid.headers[widest]);
  for (std::size_t r = 0; r < laid.rows.size(); ++r) {
    // A running cell is wrapped to the room it is left when drawn.
    if (laid.runs_from[r] != widest) {
      Cell& cell = laid.rows[r][widest];
      cell = wrap_cell(cell, target);
      wrapped_width = std::max(wrapped_width, cell_width(cell));
    }
  }
  laid.width -= widths[widest] - wrapped_width;
  widths[widest] = wrapped_width;
}

// The title on one line, centred over the table's width; on as many as it
// takes when it is wider than the terminal, each centred over what of the
// table the terminal shows.
std::vector<Text> title_lines(const Table& table, int width, int terminal_width) {
  const Cell title = make_cell(table.title);
  std::string joined = title.front();
  for (std::size_t i = 1; i < title.size(); ++i) {
    joined += ' ' + title[i];
  }
  Cell pieces{joined};
  if (terminal_width > 0) {
    width = std::min(width, terminal_width);
    if (display_width(joined) > terminal_width) {
      pieces = wrap_words(joined, terminal_width);
    }
  }
  std::vector<Text> lines;
  for (const std::string& piece : pieces) {
    const int spare = width - display_width(piece);
    Text& line = lines.emplace_back();
    line.append(std::string(static_cast<std::size_t>(std::max(spare / 2, 0)), ' '));
    line.append(piece, {table.title_style});
  }
  return lines;
}

// How a row draws one of its cells.
struct Slot {
  int width = 0;
  Justify justify = Justify::left;
  std::string style;
  Padding padding;
};

// The slots of the header (`is_header`) or of a row of cells.
std::vector<Slot> column_slots(const Table& table, const Laid& laid, bool is_header) {
  std::vector<Slot> slots;
  for (std::size_t c = 0; c < table.columns.size(); ++c) {
    const Column& column = table.columns[c];
    slots.push_back({laid.widths[c], column.justify,
                     is_header ? table.header_style : column.cell_style, laid.paddings[c]});
  }
  return slots;
}

// The lines of one row, as many as its tallest cell has.
std::vector<Text> row_lines(const std::vector<Slot>& slots, const std::vector<Cell>& cells) {
  std::size_t height = 1;
  for (const auto& cell : cells) {
    height = std::max(height, cell.size());
  }
  std::vector<Text> lines(height);
  for (std::size_t k = 0; k < height; ++k) {
    for (std::size_t c = 0; c < cells.size(); ++c) {
      const std::string content = k < cells[c].size() ? cells[c][k] : std::string();
      append_cell_line(lines[k], content, slots[c].width, slots[c].justify, slots[c].style,
                       slots[c].padding);
    }
  }
  return lines;
}

// The lines of row `r`. A running cell starts at its column's left edge and
// takes the table's width from there, wrapped to it, in its column's style.
std::vector<Text> body_row_lines(const Table& table, const Laid& laid, std::size_t r) {
  std::vector<Slot> slots = column_slots(table, laid, false);
  const std::size_t from = laid.runs_from[r];
  if (from == k_no_run) {
    return row_lines(slots, laid.rows[r]);
  }
  const Padding padding = laid.paddings[from];
  const int room =
      std::max(laid.width - column_offset(laid, from) - padding.before - padding.after, 1);
  slots.resize(from + 1);
  slots[from].width = room;
  slots[from].justify = Justify::left;
  std::vector<Cell> cells(laid.rows[r].begin(), laid.rows[r].begin() + static_cast<long>(from));
  cells.push_back(wrap_cell(laid.rows[r][from], room));
  return row_lines(slots, cells);
}

}  // namespace

std::string render_table(const Table& table, const StyleSheet& sheet, ColorMode mode,
                         int terminal_width) {
  Laid laid = lay_out(table);
  fit_to_width(laid, terminal_width);
  std::vector<Text> lines;
  if (!table.title.empty()) {
    lines = title_lines(table, laid.width, terminal_width);
  }
  if (!table.columns.empty()) {
    for (Text& line : row_lines(column_slots(table, laid, true), laid.headers)) {
      lines.push_back(std::move(line));
    }
    for (std::size_t r = 0; r < laid.rows.size(); ++r) {
      for (Text& line : body_row_lines(table, laid, r)) {
        lines.push_back(std::move(line));
      }
    }
  }
  std::string out;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    out += (i > 0 ? "\n" : "") + render(lines[i], sheet, mode);
  }
  return out;
}

}  // namespace plivex::ui

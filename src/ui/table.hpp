// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace plivex::ui {

enum class Justify { left, right, center };

// One column of a table: its header, the style text of its cells (empty for
// none) and how header and cells are justified.
struct Column {
  std::string header;
  std::string cell_style;
  Justify justify = Justify::left;
};

// A borderless table: an optional title centred above it, a header row, and
// rows of plain-text cells. Every cell has one blank of padding on each side
// (compact: cells one blank apart, and none at either end of a line) and
// the table is as wide as its content. Cells and title are literal text.
struct Table {
  std::string title;
  std::string title_style = "table.title";
  std::string header_style = "table.header";
  std::vector<Column> columns;
  std::vector<std::vector<std::string>> rows;
  // Rows, by index, whose last non-empty cell runs on over the empty cells
  // after it to the table's right edge (a total under a group of rows): it
  // sets no column's width unless the table is too narrow for it, and wraps
  // only where the table cannot hold it.
  std::vector<std::size_t> running_rows;
  bool compact = false;
};

}  // namespace plivex::ui

// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "ui/color_mode.hpp"
#include "ui/style_sheet.hpp"
#include "ui/table.hpp"

namespace plivex::ui {

// The table as terminal lines joined by line breaks, without one at the end.
// Every cell is its column's width plus its padding, so the header and row
// lines are all the table's width and carry no other blanks; the title line
// (title centred, or at the left edge when wider than the table) ends with
// the title, and a title wider than `terminal_width` is wrapped at its
// blanks onto lines centred each. When the table is wider than
// `terminal_width`, the cells of its widest column are word-wrapped onto
// continuation lines (a running row's text to what is left it). Line breaks
// in a cell start continuation lines too; tabs become blanks.
std::string render_table(const Table& table, const StyleSheet& sheet, ColorMode mode,
                         int terminal_width);

// The width render_table() lays the table out in before any wrapping: each
// column's widest cell, header included, and its padding, widened where a
// running row needs more.
int table_width(const Table& table);

}  // namespace plivex::ui

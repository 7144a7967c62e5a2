// SPDX-License-Identifier: MIT
#include "report/text_columns.hpp"

#include <algorithm>

#include "ui/terminal_text.hpp"

namespace plivex::report {

// Lays rows of text out in aligned columns in two passes: the first finds each column's widest
// cell, the second pads to that width and wraps each line as literal text.
std::vector<Block> column_lines(const std::vector<std::vector<std::string>>& rows) {
  std::vector<int> widths;
  for (const auto& row : rows) {
    // Rows may differ in length; a longer one adds columns that start at width 0.
    widths.resize(std::max(widths.size(), row.size()));
    for (std::size_t i = 0; i < row.size(); ++i) {
      widths[i] = std::max(widths[i], ui::display_width(row[i]));
    }
  }
  std::vector<Block> lines;
  for (const auto& row : rows) {
    std::string line = " ";
    for (std::size_t i = 0; i < row.size(); ++i) {
      const auto padding = static_cast<std::size_t>(widths[i] - ui::display_width(row[i]));
      line += " " + row[i] + std::string(padding + 1, ' ');
    }
    lines.emplace_back(ui::literal(line));
  }
  return lines;
}

}  // namespace plivex::report

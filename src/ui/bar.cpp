// SPDX-License-Identifier: MIT
#include "ui/bar.hpp"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

namespace plivex::ui {
namespace {

// U+2588 FULL BLOCK, then U+258F to U+2589: one eighth to seven eighths.
constexpr std::string_view k_full_block = "\u2588";
// Indexed by the eighths left over after the full blocks. Entry 0 only keeps the index aligned:
// bar_text() looks up non-zero remainders alone.
constexpr std::string_view k_eighths[] = {"",       "\u258f", "\u258e", "\u258d",
                                          "\u258c", "\u258b", "\u258a", "\u2589"};
constexpr std::string_view k_block_mark = "\u2502";

// The number of units (cells, or eighths of cells) `value` takes, from 0 to
// `units`.
long units_of(double value, double scale, long units) {
  const double exact = value / scale * static_cast<double>(units);
  if (!(exact > 0.0)) {  // NaN too
    return 0;
  }
  // The cap comes before the rounding because lround() has no defined result for a quotient too
  // large for a long, or an infinite one.
  return std::min(units, std::lround(std::min(exact, static_cast<double>(units))));
}

}  // namespace

std::string bar_text(double value, double scale, int width, std::optional<double> mark,
                     BarGlyphs glyphs) {
  if (width <= 0 || !(scale > 0.0) || !std::isfinite(scale)) {
    return {};
  }
  const bool blocks = glyphs == BarGlyphs::blocks;
  // One view per cell, not one string, because a block glyph takes several bytes and the mark must
  // replace a whole cell.
  std::vector<std::string_view> cells(static_cast<std::size_t>(width), " ");
  if (blocks) {
    // Value 3 on scale 8 and width 4 gives 3 / 8 * 32 = 12 eighths: one full block, then
    // k_eighths[4]. A full bar leaves no remainder, so the partial cell's index stays below the
    // width.
    const long eighths = units_of(value, scale, 8L * width);
    std::fill_n(cells.begin(), eighths / 8, k_full_block);
    if (eighths % 8 != 0) {
      cells[static_cast<std::size_t>(eighths / 8)] = k_eighths[eighths % 8];
    }
  } else {
    std::fill_n(cells.begin(), units_of(value, scale, width), "#");
  }
  if (mark && *mark > 0.0 && std::isfinite(*mark)) {
    // A mark beyond the scale also lands in the last cell. The cap is applied to the double,
    // before the cast, which a huge value would overflow.
    const double at = std::floor(*mark / scale * width);
    cells[static_cast<std::size_t>(std::min(at, width - 1.0))] = blocks ? k_block_mark : "|";
  }
  while (!cells.empty() && cells.back() == " ") {
    cells.pop_back();
  }
  std::string text;
  for (const std::string_view cell : cells) {
    text += cell;
  }
  return text;
}

}  // namespace plivex::ui

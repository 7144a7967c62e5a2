// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>

namespace plivex::ui {

// The characters a bar is drawn with: Unicode block elements, to an eighth
// of a cell, or '#' by whole cells where the locale is not UTF-8.
enum class BarGlyphs { blocks, ascii };

// A horizontal bar of `value` on a scale where `scale` fills `width` cells:
// negative values, and any value when the scale is not positive, draw
// nothing. A mark at `mark` ('│', or '|') is drawn in the cell where that
// value falls (the last cell for the scale itself), over the bar or beyond
// its end; a mark at zero or below is not drawn. No trailing blanks.
std::string bar_text(double value, double scale, int width, std::optional<double> mark,
                     BarGlyphs glyphs);

}  // namespace plivex::ui

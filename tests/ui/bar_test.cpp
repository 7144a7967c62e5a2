// SPDX-License-Identifier: MIT
#include "ui/bar.hpp"

#include <cmath>

#include <gtest/gtest.h>

#include "ui/terminal_text.hpp"

namespace plivex::ui {
namespace {

TEST(BarText, EighthBlocksOnOneScale) {
  struct Case {
    double value;
    const char* want;
  };
  // A scale of 4 over 4 cells: an hour is a cell, an eighth of an hour an
  // eighth of a cell.
  const Case cases[] = {
      {4.0, "████"},         // the largest fills the width
      {0.0, ""},             // a zero bar is empty
      {1.0, "█"},
      {1.125, "█▏"},
      {2.5, "██▌"},
      {0.875, "▉"},
      {0.06, ""},            // less than half an eighth
      {0.07, "▏"},           // rounded to the nearest eighth
      {3.99, "████"},        // 31.92 eighths round to 32
      {-3.0, ""},            // nothing below zero
      {12.0, "████"},        // never beyond the width
      {std::nan(""), ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(bar_text(c.value, 4.0, 4, std::nullopt, BarGlyphs::blocks), c.want) << c.value;
  }
  EXPECT_EQ(bar_text(5.0, 0.0, 4, std::nullopt, BarGlyphs::blocks), "");  // no scale
  EXPECT_EQ(bar_text(5.0, 5.0, 0, std::nullopt, BarGlyphs::blocks), "");  // no room
}

TEST(BarText, WholeHashesWhereBlocksCannotShow) {
  struct Case {
    double value;
    const char* want;
  };
  const Case cases[] = {
      {10.0, "##########"}, {0.0, ""}, {4.4, "####"}, {4.5, "#####"}, {0.4, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(bar_text(c.value, 10.0, 10, std::nullopt, BarGlyphs::ascii), c.want) << c.value;
  }
}

TEST(BarText, MarksTheTargetWhereItFalls) {
  struct Case {
    double value;
    double mark;
    BarGlyphs glyphs;
    const char* want;
  };
  const Case cases[] = {
      {4.0, 6.0, BarGlyphs::blocks, "████  │"},    // beyond the bar
      {6.0, 6.0, BarGlyphs::blocks, "██████│"},    // the bar reaches it
      {8.0, 6.0, BarGlyphs::blocks, "██████│█"},   // the bar passes it
      {0.0, 10.0, BarGlyphs::blocks, "         │"},  // the scale's end: the last cell
      {2.0, 0.0, BarGlyphs::blocks, "██"},        // no target, no mark
      {4.0, 6.0, BarGlyphs::ascii, "####  |"},
      {8.0, 6.0, BarGlyphs::ascii, "######|#"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(bar_text(c.value, 10.0, 10, c.mark, c.glyphs), c.want)
        << c.value << " marked at " << c.mark;
  }
  // Every bar stays within its width, mark and all.
  EXPECT_EQ(display_width(bar_text(10.0, 10.0, 10, 10.0, BarGlyphs::blocks)), 10);
}

}  // namespace
}  // namespace plivex::ui

// SPDX-License-Identifier: MIT
#include "ui/panel_render.hpp"

#include <gtest/gtest.h>

namespace plivex::ui::panel_render_test {
namespace {

// Compares rendered panels with their exact expected text, covering border characters, colors,
// title and widths. The inner width is the wider of the longest body line and the title, plus a
// blank on either side, and shorter rows are filled up to it. Widths are terminal columns, not
// bytes, so the right border lines up only if measuring and rendering agree.
const StyleSheet k_sheet = {{"highlight", "bold #33ff33"}};

// The longest line has 32 columns, so the inside is 34; the title with its blanks takes 20 and the
// other 14 are split 7 and 7.
TEST(RenderPanel, SummaryGoldenPlain) {
  const Panel panel{literal("PERIOD: 2024-03-01 TO 2024-03-31\nDAYS WORKED: 2\nTOTAL HOURS: 19.50"),
                    "SUMMARY STATISTICS", "highlight"};
  EXPECT_EQ(render_panel(panel, k_sheet, ColorMode::none),
            "╭─────── SUMMARY STATISTICS ───────╮\n"
            "│ PERIOD: 2024-03-01 TO 2024-03-31 │\n"
            "│ DAYS WORKED: 2                   │\n"
            "│ TOTAL HOURS: 19.50               │\n"
            "╰──────────────────────────────────╯");
}

TEST(RenderPanel, InAsciiWhereTheLocaleIsNotUtf8) {
  // Here 16 columns less 9 for the title leave 7, and the odd one goes to the right: 3 and 4.
  const Panel panel{literal("DAYS WORKED: 2"), "SUMMARY", "highlight", PanelBorder::ascii};
  EXPECT_EQ(render_panel(panel, k_sheet, ColorMode::none),
            "+--- SUMMARY ----+\n"
            "| DAYS WORKED: 2 |\n"
            "+----------------+");
}

TEST(RenderPanel, TruecolorGoldenWithStyledBody) {
  const std::string g = "\x1b[0;1;38;2;51;255;51m";
  const std::string r = "\x1b[0m";
  // The leading line break gives an empty row but the trailing one adds none. Border pieces and
  // text are each styled and reset on their own, so the padding between them stays plain.
  const Panel panel{literal("\n[A]\nBC\n", {"highlight"}), "", "highlight"};
  EXPECT_EQ(render_panel(panel, k_sheet, ColorMode::truecolor),
            g + "╭─────╮" + r + "\n" +
            g + "│" + r + "     " + g + "│" + r + "\n" +
            g + "│" + r + " " + g + "[A]" + r + " " + g + "│" + r + "\n" +
            g + "│" + r + " " + g + "BC" + r + "  " + g + "│" + r + "\n" +
            g + "╰─────╯" + r);
}

TEST(RenderPanel, GrowsToItsTitle) {
  const Panel panel{literal("1"), "Work Statistics", ""};
  EXPECT_EQ(render_panel(panel, {}, ColorMode::none),
            "╭ Work Statistics ╮\n"
            "│ 1               │\n"
            "╰─────────────────╯");
}

TEST(RenderPanel, MeasuresWideCharacters) {
  const Panel panel{literal("日本\nab"), "", ""};
  EXPECT_EQ(render_panel(panel, {}, ColorMode::none),
            "╭──────╮\n"
            "│ 日本 │\n"
            "│ ab   │\n"
            "╰──────╯");
}

// Render makes each span terminal-safe on its own, so a character cut in two
// by a style change shows as three replacement characters (one per byte),
// and the border must be measured the same way.
TEST(RenderPanel, MeasuresACharacterSplitBetweenStylesAsRendered) {
  // Taken together the bytes are one wide character of 2 columns, which would make the inside 4
  // wide; the three replacement characters need 5.
  Text body = literal("\xe6", {"highlight"});
  body.append("\x97\xa5");
  const Panel panel{body, "", ""};
  EXPECT_EQ(render_panel(panel, k_sheet, ColorMode::none),
            "╭─────╮\n"
            "│ \ufffd\ufffd\ufffd │\n"
            "╰─────╯");
}

}  // namespace
}  // namespace plivex::ui::panel_render_test

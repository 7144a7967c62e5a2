// SPDX-License-Identifier: MIT
#include "ui/prompt_frame.hpp"

#include <optional>

#include <gtest/gtest.h>

#include "support/virtual_screen.hpp"

namespace plivex::ui::prompt_frame_test {
namespace {

using testing::VirtualScreen;

// Checks that FrameWriter keeps a terminal right while writing as little as it can. Frames built
// by text_frame or select_frame go through draw, and the bytes it returns are fed to a
// VirtualScreen, so the tests can compare both the bytes and the picture they leave. The writer
// remembers the last frame it drew, so each frame has to reach the same screen in the order it was
// drawn. Calling leave or forget ends that memory, and the next draw starts from nothing.
constexpr int k_columns = 20;  // "? Name: " takes 8 of them
// Goes back to column 0 and erases from there to the end of the screen, which is how a whole
// redraw from the frame's first row begins.
constexpr std::string_view k_clear = "\r\x1b[J";

Key key(KeyKind kind) { return Key{kind, {}}; }
// One key can carry several bytes: "\xc3\xa9" is a single character and adds a single star to a
// masked field.
Key typed(std::string text) { return Key{KeyKind::character, std::move(text)}; }

// A redraw writes only what changed, and the screen ends up as if the new
// frame had been drawn whole.
TEST(FrameWriter, RedrawsOnlyWhatChanged) {
  const PromptStyle themed = {{"text", "fg:#ffb000"}};
  const PromptLook styled(themed, ColorMode::truecolor);
  struct Case {
    std::string_view name;
    std::string_view text;  // typed before the first frame
    int lefts;              // cursor moves before the first frame
    std::vector<Key> keys;  // between the frames
    bool masked;
    std::optional<std::string> want;  // what the second frame writes; none: the whole frame
    ColorMode mode = ColorMode::none;
  };
  // With 8 columns taken by the prompt, 12 typed characters fill the row of 20. After 14
  // characters the cursor is on the second row at column 2; three moves left put it after 11, at
  // column 8 + 11 = 19 of the row above, hence one row up and 19 columns right.
  const std::vector<Case> cases = {
      {"nothing changed", "abc", 0, {}, false, ""},
      {"typed at the end", "abc", 0, {typed("d")}, false, "d"},
      {"filling the row gives the cursor a row", "abcdefghijk", 0, {typed("l")}, false, "l\r\n"},
      {"going on from a full row", "abcdefghijkl", 0, {typed("m"), typed("n")}, false, "mn"},
      {"wrapping onto a new row",
       "abc",
       0,
       {typed("d"), typed("e"), typed("f"), typed("g"), typed("h"), typed("i"), typed("j"),
        typed("k"), typed("l"), typed("m")},
       false,
       "defghijklm"},
      {"a mask grows by a star", "ab", 0, {typed("\xc3\xa9")}, true, "*"},
      {"styled text keeps its style",
       "abc",
       0,
       {typed("d")},
       false,
       styled.code("text") + "d" + styled.reset(),
       ColorMode::truecolor},
      {"the cursor moves back a row",
       "abcdefghijklmn",
       0,
       {key(KeyKind::left), key(KeyKind::left), key(KeyKind::left)},
       false,
       "\r\x1b[1A\x1b[19C"},
      {"the cursor moves onto a row not yet drawn",
       "abcdefghijkl",
       1,
       {key(KeyKind::right)},
       false,
       "\r\r\n"},
      {"typed in the middle", "abcdef", 3, {typed("x")}, false, std::nullopt},
      {"deleted at the end", "abcdef", 0, {key(KeyKind::backspace)}, false, std::nullopt},
      {"a mark joins the last character", "abc", 0, {typed("\xcc\x81")}, false, std::nullopt},
  };
  for (const auto& c : cases) {
    const PromptLook look(c.mode == ColorMode::none ? PromptStyle{} : themed, c.mode);
    LineEditor editor(c.text);
    for (int i = 0; i < c.lefts; ++i) {
      editor.apply(key(KeyKind::left));
    }
    VirtualScreen screen(6, k_columns);
    // The line above the frame reveals a redraw that climbs too far, since it would then be
    // overwritten or erased.
    screen.feed("before\r\n");
    FrameWriter writer;
    // This first draw gives the writer the frame that the second one is compared with.
    screen.feed(writer.draw(text_frame(look, "Name:", editor, c.masked), k_columns));
    for (const auto& k : c.keys) {
      editor.apply(k);
    }
    const Frame frame = text_frame(look, "Name:", editor, c.masked);
    const std::string written = writer.draw(frame, k_columns);
    screen.feed(written);
    if (c.want) {
      EXPECT_EQ(written, *c.want) << c.name;
    } else {
      // The cases without exact bytes all stay on one row (at most 8 + 7 columns), so their redraw
      // needs no move up before the clear.
      EXPECT_EQ(written.substr(0, k_clear.size()), k_clear) << c.name;
    }

    // A new writer on a second screen draws the final frame whole, as the reference for text and
    // cursor.
    VirtualScreen whole(6, k_columns);
    whole.feed("before\r\n");
    FrameWriter fresh;
    whole.feed(fresh.draw(frame, k_columns));
    EXPECT_EQ(screen.text(), whole.text()) << c.name;
    EXPECT_EQ(screen.cursor_row(), whole.cursor_row()) << c.name;
    EXPECT_EQ(screen.cursor_column(), whole.cursor_column()) << c.name;
  }
}

TEST(FrameWriter, LeavesAFrameForAFreshLineAndForgetsIt) {
  const PromptLook look({}, ColorMode::none);
  const std::vector<std::string> choices = {"Alpha", "Beta"};
  const int columns = 40;
  VirtualScreen screen(12, columns);
  FrameWriter writer;
  screen.feed(writer.draw(select_frame(look, "Pick:", choices, 0), columns));
  screen.feed(writer.leave());
  // The question and two choices take rows 0 to 2, so leaving has to end on row 3, below the frame
  // and not inside it.
  EXPECT_EQ(screen.cursor_row(), 3);
  EXPECT_EQ(screen.cursor_column(), 0);
  screen.feed("$ fg\r\n");
  // Nothing is known of the screen any more: the same frame is drawn whole.
  screen.feed(writer.draw(select_frame(look, "Pick:", choices, 0), columns));
  EXPECT_EQ(screen.text(),
            "? Pick: (Use arrow keys)\n \u276f Alpha\n   Beta\n$ fg\n"
            "? Pick: (Use arrow keys)\n \u276f Alpha\n   Beta" +
                std::string(5, '\n'));
  // Without this call the same frame drawn again would count as unchanged and nothing would be
  // written.
  writer.forget();
  EXPECT_EQ(writer.draw(select_frame(look, "Pick:", choices, 0), columns).substr(0, 4), k_clear);
}

}  // namespace
}  // namespace plivex::ui::prompt_frame_test

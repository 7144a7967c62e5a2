// SPDX-License-Identifier: MIT
#include "ui/terminal_text.hpp"

#include <gtest/gtest.h>

namespace plivex::ui {
namespace {

// Checks the helpers that measure, clean, wrap and cut text for a terminal. They share one idea of
// width: wide characters take two columns, combining marks none, and each replaced control or
// invalid byte one, so text measured before cleaning has the width it shows afterwards.
TEST(DisplayWidth, CountsColumns) {
  struct Case {
    std::string input;
    int want;
  };
  const std::vector<Case> cases = {
      {"", 0},         {"hours", 5},     {"日本語", 6},
      {"😀x", 3},       {"e\xCC\x81", 1},  // e + combining acute
      {"Æß", 2},       {"\x1b[2J", 4},    // the escape shows as one replacement character
      {"\xff\xfe", 2},                    // each invalid byte too
      {"\u202Eab", 3},                    // and a bidirectional control
      {"a\tb", 3},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(display_width(c.input), c.want) << c.input;
  }
}

TEST(TerminalSafe, ReplacesControlsAndInvalidUtf8) {
  struct Case {
    std::string input;
    std::string want;
  };
  // The UTF-8 bytes of U+FFFD, the replacement character.
  const std::string r = "\xEF\xBF\xBD";
  // The literal after \x9B is split because a hex escape would otherwise take in the digits 31.
  // The string with a NUL passes its length, 6, since construction from a plain literal would stop
  // at the NUL.
  const std::vector<Case> cases = {
      {"keeps\ttab\nand line feed, ünïcödé 日本", "keeps\ttab\nand line feed, ünïcödé 日本"},
      {"\x1b[2J\x1b]0;owned\x07", r + "[2J" + r + "]0;owned" + r},
      {"a\rb\x7f", "a" + r + "b" + r},
      {"c1:\xC2\x9B"
       "31m",
       "c1:" + r + "31m"},  // U+009B, the one-byte CSI
      {"bad:\xC0\xAF\xED\xA0\x80", "bad:" + r + r + r + r + r},
      {std::string("nul:\0.", 6), "nul:" + r + "."},
      // Bidirectional controls: the override would show "txt.exe" as "exe.txt".
      {"\u202Etxt.exe\u202C", r + "txt.exe" + r},
      {"\u202A\u202B\u202D\u2066\u2067\u2068\u2069", r + r + r + r + r + r + r},
      // The left-to-right and right-to-left marks and the ranges' neighbours stay.
      {"\u200E\u200F\u202F\u2065\u206A", "\u200E\u200F\u202F\u2065\u206A"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(terminal_safe(c.input), c.want) << c.input;
  }
}

// A carriage return stays only directly before a line feed; the one at the very end has none after
// it and is replaced.
TEST(TerminalSafeCrlf, KeepsOnlyLineEndingCarriageReturns) {
  const std::string r = "\xEF\xBF\xBD";
  EXPECT_EQ(terminal_safe_crlf("Date\r\n\"a\rb\r\n\x1b]52;c;eA==\x07\"\r\n\r"),
            "Date\r\n\"a" + r + "b\r\n" + r + "]52;c;eA==" + r + "\"\r\n" + r);
  EXPECT_EQ(terminal_safe_crlf(""), "");
}

// Line feeds and tabs are replaced here too, unlike in terminal_safe.
TEST(TerminalSafeLine, KeepsTheTextOnOneLine) {
  const std::string r = "\xEF\xBF\xBD";
  EXPECT_EQ(terminal_safe_line("a\nb\tc\x1b]52;c;aGk=\x07 ünï"), "a" + r + "b" + r + "c" + r + "]52;c;aGk=" + r + " ünï");
  EXPECT_EQ(display_width(terminal_safe_line("x\n\t\x1b")), 4);
}

TEST(WrapWords, BreaksAtBlanksAndCutsLongWords) {
  struct Case {
    std::string input;
    int width;
    std::vector<std::string> want;
  };
  // Runs of blanks between words shrink to one. A word longer than the width is cut, and its rest
  // shares a line with the next word: "ij x" fills 4 columns. At width 5 only two wide characters
  // fit, as a third would reach 6.
  const std::vector<Case> cases = {
      {"fits", 10, {"fits"}},
      {"", 5, {""}},
      {"one two three", 7, {"one two", "three"}},
      {"one  two   three", 9, {"one two", "three"}},
      {"abcdefghij x", 4, {"abcd", "efgh", "ij x"}},
      {"日本語です", 5, {"日本", "語で", "す"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(wrap_words(c.input, c.width), c.want) << c.input;
  }
}

// A wide character that would straddle the limit is dropped, and a combining mark stays with its
// letter even when the width is already used up.
TEST(FitWidth, KeepsWholeCharacters) {
  EXPECT_EQ(fit_width("日本語", 3), "日");
  EXPECT_EQ(fit_width("abc", 5), "abc");
  EXPECT_EQ(fit_width("ae\xCC\x81z", 2), "ae\xCC\x81");
}

}  // namespace
}  // namespace plivex::ui

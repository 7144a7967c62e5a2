// SPDX-License-Identifier: MIT
#include "ui/key_prompter.hpp"

#include <algorithm>
#include <sstream>

#include <gtest/gtest.h>

#include "support/virtual_screen.hpp"
#include "ui/prompt_frame.hpp"
#include "ui/burst_byte_source.hpp"
#include "ui/style.hpp"

namespace plivex::ui::key_prompter_test {
namespace {

constexpr std::string_view k_continued = ui::BurstByteSource::k_continued;
using ui::BurstByteSource;
using testing::VirtualScreen;

const std::vector<std::string> k_choices = {"Alpha", "Beta", "Gamma"};

// Runs one prompt on a narrow screen that already shows a line above it.
struct Session {
  // The prompter is told the same width as the emulator has, so the rows it counts when redrawing
  // match the rows the screen really wraps to.
  explicit Session(BurstByteSource input, int columns = 20)
      : keys(std::move(input)),
        screen(10, columns),
        prompter(keys, out, ColorMode::none, [columns] { return columns; }) {
    // With a row above the prompt, a redraw that climbs too far damages "before" and the
    // comparison fails.
    screen.feed("before\r\n");
  }
  // Feeds everything written since the start, and out is not cleared, so a second call would
  // replay the whole output. Call it once, after the prompt has returned.
  std::string shown() {
    screen.feed(out.str());
    return screen.text();
  }

  // The order matters: members are built as declared, and the prompter is handed keys and out.
  BurstByteSource keys;
  std::ostringstream out;
  VirtualScreen screen;
  KeyPrompter prompter;
};

TEST(KeyPrompterSelect, MovesAndConfirms) {
  struct Case {
    BurstByteSource keys;
    std::optional<std::size_t> want;
  };
  // Each string in the braces is one burst of input. The pointer wraps: three downs go 1, 2, 0,
  // and one up from the first choice gives 2. Unknown keys change nothing, a lone Escape in its
  // own burst does not cancel, and input that ends without Enter gives no answer.
  std::vector<Case> cases = {
      {{"\r"}, 0u},
      {{"\x1b[B\r"}, 1u},
      {{"\x1bOB\x1bOB\r"}, 2u},
      {{"\x1b[B\x1b[B\x1b[B\r"}, 0u},
      {{"\x1b[A\r"}, 2u},
      {{"jj\r"}, 2u},
      {{"jk\r"}, 0u},
      {{"\x1b[B\x1b[15~x\r"}, 1u},
      {{"\x1b", "\r"}, 0u},
      {{"\x1b[B\x03"}, std::nullopt},
      {{"\x04"}, std::nullopt},
      {{"\x1b[B"}, std::nullopt},
  };
  for (auto& c : cases) {
    std::ostringstream out;
    KeyPrompter prompter(c.keys, out, ColorMode::none, [] { return 80; });
    EXPECT_EQ(prompter.select("Pick one:", k_choices, {}), c.want);
  }
}

TEST(KeyPrompterSelect, StartsAtThePreselectedChoice) {
  struct Case {
    BurstByteSource keys;
    std::optional<std::size_t> preselected;
    std::optional<std::size_t> want;
  };
  // The keys move from the preselected place, not from the top: down from 2 wraps to 0, and up
  // from 1 gives 0.
  std::vector<Case> cases = {
      {{"\r"}, 1u, 1u},
      {{"\x1b[B\r"}, 2u, 0u},
      {{"\x1b[A\r"}, 1u, 0u},
      {{"\r"}, 7u, 0u},  // beyond the list: the first
      {{"\r"}, std::nullopt, 0u},
  };
  for (auto& c : cases) {
    std::ostringstream out;
    KeyPrompter prompter(c.keys, out, ColorMode::none, [] { return 80; });
    EXPECT_EQ(prompter.select("Pick one:", k_choices, {}, c.preselected), c.want);
  }
}

TEST(KeyPrompterSelect, LeavesOnlyTheAnsweredQuestion) {
  Session confirmed(BurstByteSource{"\x1b[B\r"});
  EXPECT_EQ(confirmed.prompter.select("Pick one:", k_choices, {}), 1u);
  // The screen has ten rows joined by newlines, so eight at the end mean that all rows below the
  // question are blank. The hint line alone is 28 characters on 20 columns, so erasing has to
  // allow for wrapping.
  EXPECT_EQ(confirmed.shown(), "before\n? Pick one: Beta" + std::string(8, '\n'));

  Session cancelled(BurstByteSource{"\x1b[B\x03"});
  EXPECT_EQ(cancelled.prompter.select("Pick one:", k_choices, {}), std::nullopt);
  EXPECT_EQ(cancelled.shown(), "before\n? Pick one:" + std::string(8, '\n'));
}

TEST(KeyPrompterSelect, DrawsTheListWithThePointer) {
  VirtualScreen screen(6, 40);
  FrameWriter writer;
  PromptLook look({}, ColorMode::none);
  screen.feed(writer.draw(select_frame(look, "Pick one:", k_choices, 0), 40));
  // The same writer draws both frames, so the second must replace the first; a pointer left beside
  // Alpha or a second copy of the list would show in the text.
  screen.feed(writer.draw(select_frame(look, "Pick one:", k_choices, 1), 40));
  EXPECT_EQ(screen.text(),
            "? Pick one: (Use arrow keys)\n"
            "   Alpha\n"
            " \u276f Beta\n"
            "   Gamma\n\n");
}

TEST(KeyPrompterText, EditsTheDefault) {
  struct Case {
    BurstByteSource keys;
    std::optional<std::string> want;
  };
  // Some literals are split because a hex escape takes in every hex digit after it, so the digits
  // of a date would join it. Editing starts at the end of the default: two backspaces leave
  // "2024-05-", and "15" completes it. Home, delete and "3" turn the leading 2 into a 3.
  std::vector<Case> cases = {
      {{"\r"}, "2024-05-01"},
      {{"\x15"
        "2024-06-30\r"},
       "2024-06-30"},
      {{"\x7f\x7f"
        "15\r"},
       "2024-05-15"},
      {{"\x1b[H\x1b[3~3\r"}, "3024-05-01"},
      {{"\x04\r"}, "2024-05-01"},  // Ctrl-D only ends an empty line
      {{"\x15\r"}, ""},
      {{"\x15\x04"}, std::nullopt},
      {{"12\x03"}, std::nullopt},
      {{"12"}, std::nullopt},
  };
  for (auto& c : cases) {
    std::ostringstream out;
    KeyPrompter prompter(c.keys, out, ColorMode::none, [] { return 80; });
    EXPECT_EQ(prompter.text("Start date:", "2024-05-01", {}), c.want);
  }
}

TEST(KeyPrompterText, RedrawsWrappedLinesInPlace) {
  // "? Name: " takes 8 of 20 columns; the answer wraps onto a second row.
  Session wrapped(BurstByteSource{"\x1b[H", "X", "\x1b[C\x1b[C", "\x7f", "\r"});
  // Home and "X" leave the cursor at 1, two rights move it to 3, just past the "b", and backspace
  // removes that. Twelve characters then fill the first row after the question, and eighteen go on
  // the next.
  EXPECT_EQ(wrapped.prompter.text("Name:", "abcdefghijklmnopqrstuvwxyz0123", {}),
            "Xacdefghijklmnopqrstuvwxyz0123");
  EXPECT_EQ(wrapped.shown(),
            "before\n? Name: Xacdefghijkl\nmnopqrstuvwxyz0123" + std::string(7, '\n'));

  // Exactly filling the row puts the cursor on a row of its own.
  Session full(BurstByteSource{"m", "\x7f", "\x7f", "\r"});
  // The default already fills the row at 8 + 12 columns. The "m" spills onto a second row, and two
  // backspaces bring the line back to one, which must leave nothing behind.
  EXPECT_EQ(full.prompter.text("Name:", "abcdefghijkl", {}), "abcdefghijk");
  EXPECT_EQ(full.shown(), "before\n? Name: abcdefghijk" + std::string(8, '\n'));
}

TEST(KeyPrompterText, PlacesTheCursorWhereTheEditorIs) {
  struct Case {
    std::string_view text;
    int lefts;
    int want_row;
    int want_column;
  };
  // The text starts at column 8, so three letters put the cursor at 11 and twelve at 20, which is
  // row 1, column 0. Thirty give 38, or row 1, column 18. The last case has two characters of two
  // columns each: 8 + 4, less 2 for one step left, is 10.
  const std::vector<Case> cases = {
      {"abc", 0, 0, 11},
      {"abc", 3, 0, 8},
      {"abcdefghijkl", 0, 1, 0},
      {"abcdefghijkl", 1, 0, 19},
      {"abcdefghijklmnopqrstuvwxyz0123", 0, 1, 18},
      {"\xe6\x97\xa5\xe6\x97\xa5", 1, 0, 10},
  };
  for (const auto& c : cases) {
    VirtualScreen screen(6, 20);
    FrameWriter writer;
    PromptLook look({}, ColorMode::none);
    LineEditor editor(c.text);
    // Draw twice, so the second frame has to find its way back over the first.
    screen.feed(writer.draw(text_frame(look, "Name:", editor, false), 20));
    for (int i = 0; i < c.lefts; ++i) {
      editor.apply(Key{KeyKind::left, {}});
    }
    screen.feed(writer.draw(text_frame(look, "Name:", editor, false), 20));
    EXPECT_EQ(screen.cursor_row(), c.want_row) << c.text << " " << c.lefts;
    EXPECT_EQ(screen.cursor_column(), c.want_column) << c.text << " " << c.lefts;
  }
}

TEST(KeyPrompterPassword, MasksEveryCharacterAndNeverWritesIt) {
  // The left arrow puts the cursor before the "x", and the backspace then removes the whole
  // two-byte character in front of it. Five characters remain in six bytes, so five asterisks are
  // expected.
  Session session(
      BurstByteSource{"q", "z", "w", "\xc3\xa9", "\xc3\xa9", "x", "\x1b[D", "\x7f", "\r"}, 40);
  auto answer = session.prompter.password("Secret:", {});
  ASSERT_EQ(answer, "qzw\xc3\xa9x");
  std::string output = session.out.str();
  // The raw output is searched, not the screen, so a character shown briefly and then erased is
  // caught too. The question itself contains none of these pieces.
  for (std::string_view piece : {"q", "z", "w", "x", "\xc3\xa9"}) {
    EXPECT_EQ(output.find(piece), std::string::npos) << piece;
  }
  EXPECT_EQ(session.shown(), "before\n? Secret: *****" + std::string(8, '\n'));
}

// A paste is taken whole before the one redraw it needs; what passes the
// line's limit is refused with a bell. Redrawing after every byte once wrote
// gigabytes for a paste of 100 KB.
TEST(KeyPrompterText, APasteIsCutAtTheLimitAndDrawnOnce) {
  struct Case {
    bool masked;
    std::string paste;
    std::string want;
  };
  std::string euros;
  for (int i = 0; i < 34 * 1024; ++i) {
    euros += "\xe2\x82\xac";
  }
  // The euro cases expect a cut one byte below the limit, which is a whole number of characters
  // only while k_max_bytes leaves a remainder of 1 when divided by three. A new limit may need a
  // new expectation here.
  const std::vector<Case> cases = {
      {false, std::string(100 * 1024, 'a'), std::string(LineEditor::k_max_bytes, 'a')},
      {true, std::string(100 * 1024, 'a'), std::string(LineEditor::k_max_bytes, 'a')},
      // Three-byte characters: the cut falls before the one that would not fit.
      {false, euros, euros.substr(0, LineEditor::k_max_bytes - 1)},
      {true, euros, euros.substr(0, LineEditor::k_max_bytes - 1)},
  };
  for (const auto& c : cases) {
    // Enter comes in a burst of its own, so the paste is one complete burst before it.
    BurstByteSource keys{c.paste, "\r"};
    std::ostringstream out;
    KeyPrompter prompter(keys, out, ColorMode::truecolor, [] { return 80; });
    const auto answer =
        c.masked ? prompter.password("Secret:", {}) : prompter.text("Name:", "", {});
    EXPECT_EQ(answer, c.want) << c.masked;
    const std::string written = out.str();
    EXPECT_NE(written.find('\a'), std::string::npos) << c.masked;
    // The line twice (drawn and answered) and little else.
    EXPECT_LT(written.size(), 3 * LineEditor::k_max_bytes + 1024) << c.masked;
    if (c.masked) {
      EXPECT_EQ(written.find_first_of("a\xe2"), std::string::npos);
    }
  }
}

TEST(KeyPrompterText, AFullLineRefusesKeysButStillEdits) {
  const std::string full(LineEditor::k_max_bytes, 'x');
  // The first burst fills the line to its limit, so "y" is refused. Backspace frees one byte,
  // which "z" takes, and the single bell belongs to "y".
  Session session(BurstByteSource{full, "y", "\x7f", "z", "\r"});
  EXPECT_EQ(session.prompter.text("Name:", "", {}), full.substr(1) + "z");
  const std::string written = session.out.str();
  EXPECT_EQ(std::count(written.begin(), written.end(), '\a'), 1);
}

// A byte that starts no UTF-8 character (Latin-1 typed into a UTF-8
// terminal) is refused with the bell, and the key after it is kept.
TEST(KeyPrompterText, ABrokenCharacterIsRefusedAndTheNextKeyKept) {
  struct Case {
    bool masked;
    BurstByteSource keys;
    std::string want;
    int bells;
  };
  // The byte 0xe9 needs continuation bytes, and neither Enter nor "@" is one, so it is dropped
  // while the key after it still acts. In the last case 0xff and 0xfe share a burst and ring once.
  std::vector<Case> cases = {
      {true, {"caf\xe9\r"}, "caf", 1},
      {false, {"jos\xe9@x.test\r"}, "jos@x.test", 1},
      {false, {"a\xe9", "b\xff\xfe", "\r"}, "ab", 2},  // a bell for each burst
  };
  for (auto& c : cases) {
    std::ostringstream out;
    KeyPrompter prompter(c.keys, out, ColorMode::none, [] { return 80; });
    EXPECT_EQ(c.masked ? prompter.password("Secret:", {}) : prompter.text("Name:", "", {}),
              c.want);
    const std::string written = out.str();
    EXPECT_EQ(std::count(written.begin(), written.end(), '\a'), c.bells) << c.want;
  }
}

// A pre-filled answer from outside shows nothing that could steer the
// terminal, and keeps its bytes.
TEST(KeyPrompterText, APrefilledAnswerIsShownSafely) {
  Session session(BurstByteSource{"\r"}, 40);
  // The literal is split because "b" is a hex digit and would join the escape before it.
  const std::string hostile = "a\x1b]0;x\x07" "b";
  EXPECT_EQ(session.prompter.text("Email:", hostile, {}), hostile);
  // Only the escape with a bracket that opens a title sequence is searched for, since the
  // prompter's own cursor movements also begin with an escape.
  EXPECT_EQ(session.out.str().find("\x1b]"), std::string::npos);
  const std::string shown = session.shown();
  EXPECT_NE(shown.find("? Email: a\xef\xbf\xbd]0;x\xef\xbf\xbd" "b"), std::string::npos)
      << shown;
}

// Ctrl-Z leaves the prompt on screen and stops the program; once it is
// continued the prompt is drawn whole again below whatever the shell wrote.
TEST(KeyPrompterText, CtrlZStopsAndThePromptComesBackBelow) {
  BurstByteSource keys{"ab", "\x1a", "c", "\r"};
  std::ostringstream out;
  int stops = 0;
  // Returning from this call stands for being continued. It writes to the prompter's own stream,
  // as a shell shares the terminal, so the order of the output can be checked.
  auto stop = [&] {
    ++stops;
    out << "[1]+ Stopped\r\n$ fg\r\n";  // the shell, while the program is stopped
  };
  KeyPrompter prompter(
      keys, out, ColorMode::none, [] { return 40; }, stop);
  EXPECT_EQ(prompter.text("Name:", "", {}), "abc");
  EXPECT_EQ(stops, 1);
  VirtualScreen screen(6, 40);
  screen.feed(out.str());
  // The first prompt stays as it was at the stop, and the shell's text starts on a fresh row. "ab"
  // survives the stop, and "c" is added to the new prompt.
  EXPECT_EQ(screen.text(), "? Name: ab\n[1]+ Stopped\n$ fg\n? Name: abc\n\n");
}

TEST(KeyPrompterText, AContinueRedrawsThePromptWhole) {
  // ColorMode::none: the line is plain text, so a whole redraw shows in the output.
  Session continued(BurstByteSource{"ab", k_continued, "c", "\r"});
  EXPECT_EQ(continued.prompter.text("Name:", "", {}), "abc");
  // The line followed by a carriage return is the sign of a whole redraw; the unstoppable session
  // below checks that it is absent.
  EXPECT_NE(continued.out.str().find("? Name: ab\r"), std::string::npos);
  // Unlike after Ctrl-Z, only one prompt is on the screen: this redraw replaces the old one in
  // place.
  EXPECT_EQ(continued.shown(), "before\n? Name: abc" + std::string(8, '\n'));

  // Without a way to stop, Ctrl-Z does nothing.
  Session unstoppable(BurstByteSource{"ab\x1a", "c\r"});
  EXPECT_EQ(unstoppable.prompter.text("Name:", "", {}), "abc");
  EXPECT_EQ(unstoppable.out.str().find("? Name: ab\r"), std::string::npos);
}

TEST(KeyPrompterSelect, CtrlZLeavesTheListAndDrawsItAgain) {
  BurstByteSource keys{"\x1b[B", "\x1a", "\x1b[B", "\r"};
  std::ostringstream out;
  auto stop = [&] { out << "$ fg\r\n"; };
  KeyPrompter prompter(
      keys, out, ColorMode::none, [] { return 40; }, stop);
  // One down before the stop and one after it reach index 2, so the highlighted place is kept
  // across the stop.
  EXPECT_EQ(prompter.select("Pick one:", k_choices, {}), 2u);
  VirtualScreen screen(10, 40);
  screen.feed(out.str());
  // The list from before the stop remains with its pointer at Beta. The one drawn after it is
  // reduced to the answered question, as for any confirmed choice.
  EXPECT_EQ(screen.text(),
            "? Pick one: (Use arrow keys)\n"
            "   Alpha\n"
            " \u276f Beta\n"
            "   Gamma\n"
            "$ fg\n"
            "? Pick one: Gamma\n\n\n\n");
}

TEST(KeyPrompterText, CancelLeavesTheQuestionAlone) {
  Session session(BurstByteSource{"typed", "\x03"});
  EXPECT_EQ(session.prompter.text("Name:", "x", {}), std::nullopt);
  // Both the default and the typed text are gone from the screen, not only the typed part.
  EXPECT_EQ(session.shown(), "before\n? Name:" + std::string(8, '\n'));
}

// All three sessions give std::nullopt, so a caller needs input_ended() to tell a cancelled
// question from input that has closed.
TEST(KeyPrompterText, OnlyClosedInputEndsTheInput) {
  Session interrupted(BurstByteSource{"\x03"});
  EXPECT_EQ(interrupted.prompter.text("Name:", "", {}), std::nullopt);
  EXPECT_FALSE(interrupted.prompter.input_ended());
  Session end_of_file_key(BurstByteSource{"\x04"});
  EXPECT_EQ(end_of_file_key.prompter.select("Pick:", k_choices, {}), std::nullopt);
  EXPECT_FALSE(end_of_file_key.prompter.input_ended());
  Session closed(BurstByteSource{"ab"});
  EXPECT_EQ(closed.prompter.text("Name:", "", {}), std::nullopt);
  EXPECT_TRUE(closed.prompter.input_ended());
}

TEST(PromptLook, ThemeEntriesOverrideOurOwnLookAndNoColourMeansNoCodes) {
  PromptLook plain({}, ColorMode::none);
  for (std::string_view element : {"qmark", "question", "answer", "pointer", "highlighted"}) {
    EXPECT_EQ(plain.paint(element, "x"), "x");
  }
  PromptStyle theme = {{"answer", "fg:#ffb000 bold"}};
  PromptLook themed(theme, ColorMode::truecolor);
  // The expected codes are built with the same parser and sgr(), so this checks that the theme's
  // entry is chosen, not which codes it produces.
  EXPECT_EQ(themed.paint("answer", "x"),
            sgr(parse_prompt_style("fg:#ffb000 bold"), ColorMode::truecolor) + "x" +
                sgr_reset(ColorMode::truecolor));
  EXPECT_NE(themed.paint("qmark", "?"), "?");  // still our own look
}

}  // namespace
}  // namespace plivex::ui::key_prompter_test

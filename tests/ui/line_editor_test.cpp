// SPDX-License-Identifier: MIT
#include "ui/line_editor.hpp"

#include <vector>

#include <gtest/gtest.h>

namespace plivex::ui::line_editor_test {
namespace {

// Checks the line editor by feeding it keys and comparing its text, its cursor as a byte offset,
// and its counts of columns and characters. A character here is what the user sees as one, so a
// letter with its combining marks moves and is deleted as a unit although it spans several bytes.
// The tests go from single edits, through counts compared with a freshly built editor, to the byte
// limit and the handing over of the text.
Key key(KeyKind kind) { return Key{kind, {}}; }
Key typed(std::string text) { return Key{KeyKind::character, std::move(text)}; }

// Shared by the tests below, and constant because they carry no text and are applied many times
// over.
const Key left = key(KeyKind::left);
const Key right = key(KeyKind::right);
const Key home = key(KeyKind::home);
const Key end = key(KeyKind::end);
const Key backspace = key(KeyKind::backspace);
const Key del = key(KeyKind::delete_forward);

TEST(LineEditor, AppliesKeys) {
  struct Case {
    std::string_view name;
    std::string_view initial;
    std::vector<Key> keys;
    std::string want_text;
    std::size_t want_cursor;  // in bytes
  };
  // The cursor starts at the end of the initial text, so a case that edits elsewhere moves there
  // first. In the mid-line ctrl-w case, one left puts the cursor at byte 6 of "one two"; the kill
  // removes "tw" and leaves "one o" with the cursor at 4. In the last two cases an edit makes a
  // character around the cursor: typing e before the mark would leave it at 1, so it goes on to
  // the end at 3, while deleting the x would leave it at 3 between the jamo, so it goes back to 0.
  const std::vector<Case> cases = {
      {"default kept, cursor at end", "2024-05-01", {}, "2024-05-01", 10},
      {"type at end", "ab", {typed("c")}, "abc", 3},
      {"insert in the middle", "ac", {left, typed("b")}, "abc", 2},
      {"home then type", "bc", {home, typed("a")}, "abc", 1},
      {"end after home", "abc", {home, end, typed("d")}, "abcd", 4},
      {"left stops at start", "a", {left, left, left, typed("x")}, "xa", 1},
      {"right stops at end", "a", {right, right}, "a", 1},
      {"backspace", "abc", {backspace}, "ab", 2},
      {"backspace at start does nothing", "abc", {home, backspace}, "abc", 0},
      {"delete under cursor", "abc", {home, del}, "bc", 0},
      {"delete at end does nothing", "abc", {del}, "abc", 3},
      {"ctrl-u kills to start", "abcd", {left, left, key(KeyKind::kill_to_start)}, "cd", 0},
      {"ctrl-k kills to end", "abcd", {left, left, key(KeyKind::kill_to_end)}, "ab", 2},
      {"ctrl-w kills a word and blanks", "one two  ", {key(KeyKind::kill_word)}, "one ", 4},
      {"ctrl-w mid-line", "one two", {left, key(KeyKind::kill_word)}, "one o", 4},
      {"ctrl-w at start does nothing", "one", {home, key(KeyKind::kill_word)}, "one", 0},
      {"multi-byte left and backspace", "a\xc3\xa9z", {left, backspace}, "az", 1},
      {"insert before a wide char", "\xe6\x97\xa5", {left, typed("x")}, "x\xe6\x97\xa5", 1},
      {"combining mark moves with its letter", "e\xcc\x81x", {left, left, del}, "x", 0},
      {"emoji deleted whole", "a\xf0\x9f\x98\x80", {backspace}, "a", 1},
      {"non-editing keys change nothing", "ab", {key(KeyKind::up), key(KeyKind::ignored)}, "ab", 2},
      // The cursor never stops inside a character, even one an edit makes.
      {"a letter typed before a lone mark takes it",
       "\xcc\x81",
       {home, typed("e")},
       "e\xcc\x81",
       3},
      {"jamo joined by deleting what stood between",
       "\xe1\x84\x80x\xe1\x85\xa1",
       {left, backspace},
       "\xe1\x84\x80\xe1\x85\xa1",
       0},
  };
  for (const auto& c : cases) {
    // A new editor for each case keeps one case's text and cursor from reaching the next.
    LineEditor editor(c.initial);
    for (const auto& k : c.keys) {
      editor.apply(k);
    }
    EXPECT_EQ(editor.text(), c.want_text) << c.name;
    EXPECT_EQ(editor.cursor(), c.want_cursor) << c.name;
  }
}

TEST(LineEditor, MeasuresColumnsAndCharacters) {
  // The literal is split before the e because a hex escape takes in all the hex digits that follow
  // it, and e is one. The widths are 1 for a, 2 for the wide character, 1 for e with its mark and
  // 1 for z, 5 in all. One left puts the cursor before z, at column 4 with 3 characters before it.
  LineEditor editor(
      "a\xe6\x97\xa5"
      "e\xcc\x81z");  // a, wide char, e + combining, z
  editor.apply(left);
  EXPECT_EQ(editor.width(), 5);
  EXPECT_EQ(editor.cursor_column(), 4);
  EXPECT_EQ(editor.character_count(), 4u);
  EXPECT_EQ(editor.characters_before_cursor(), 3u);
}

// Counts are kept up to date edit by edit rather than counted; they must
// match what counting the text afresh gives, whatever the edit and wherever
// the cursor, around every kind of character that joins its neighbours.
TEST(LineEditor, KeepsCountsAsIfCountedAfresh) {
  const std::vector<std::string_view> texts = {
      "ab cd",
      "e\xcc\x81\xcc\x82x",                                 // two marks on one letter
      "\xf0\x9f\x91\xa9\xe2\x80\x8d\xf0\x9f\x92\xbb z",     // a ZWJ emoji sequence
      "\xf0\x9f\x87\xa9\xf0\x9f\x87\xaa\xf0\x9f\x87\xab",   // three regional indicators
      "\xe1\x84\x80\xe1\x85\xa1\xe1\x86\xa8 \xe6\x97\xa5",  // conjoining jamo, a wide char
  };
  const std::vector<Key> edits = {typed("q"),
                                  typed("\xcc\x81"),
                                  typed("\xe2\x80\x8d"),
                                  typed("\xf0\x9f\x87\xa9"),
                                  backspace,
                                  del,
                                  key(KeyKind::kill_to_start),
                                  key(KeyKind::kill_to_end),
                                  key(KeyKind::kill_word)};
  for (auto text : texts) {
    // Counting lefts up to the size in bytes is enough to reach the start, since a character takes
    // at least one byte; the surplus lefts stay there. For "ab cd" that is 6 values of lefts with
    // 9 edits each, 54 rounds.
    for (std::size_t lefts = 0; lefts <= text.size(); ++lefts) {
      for (const auto& edit : edits) {
        LineEditor editor(text);
        for (std::size_t i = 0; i < lefts; ++i) {
          editor.apply(left);
        }
        editor.apply(edit);
        // These two editors count from scratch: one holds the full text after the edit, the other
        // just the part before the cursor. The edited editor's running counts must equal theirs.
        const LineEditor whole(editor.text());
        const LineEditor before_cursor(editor.text().substr(0, editor.cursor()));
        const std::string where =
            ::testing::PrintToString(editor.text()) + " at " + std::to_string(editor.cursor());
        EXPECT_EQ(editor.character_count(), whole.character_count()) << where;
        EXPECT_EQ(editor.characters_before_cursor(), before_cursor.character_count()) << where;
        // On a boundary: stepping right then left comes back.
        const std::size_t cursor = editor.cursor();
        // At the end of the text right cannot move but left can, so the round trip would not come
        // back and is skipped. From inside a character, right would go to its end and left to its
        // start, which differs from where the cursor was.
        if (cursor < editor.text().size()) {
          editor.apply(right);
          editor.apply(left);
          EXPECT_EQ(editor.cursor(), cursor) << where;
        }
      }
    }
  }
}

// The limit counts bytes, not characters, and a refused key leaves the text as it was instead of
// adding part of it. With one byte left, a two-byte character is refused but b still fits; once
// full, a backspace makes room for one more. For the overlong default, cutting at the limit itself
// would keep the first of three bytes, so the whole character goes.
TEST(LineEditor, RefusesWhatWouldPassTheLimit) {
  const std::size_t limit = LineEditor::k_max_bytes;
  LineEditor editor(std::string(limit - 1, 'a'));
  EXPECT_FALSE(editor.apply(typed("\xc3\xa9")));  // two bytes where one is left
  EXPECT_EQ(editor.text(), std::string(limit - 1, 'a'));
  EXPECT_TRUE(editor.apply(typed("b")));
  EXPECT_FALSE(editor.apply(typed("c")));
  EXPECT_EQ(editor.text(), std::string(limit - 1, 'a') + "b");
  EXPECT_EQ(editor.character_count(), limit);
  EXPECT_TRUE(editor.apply(backspace));
  EXPECT_TRUE(editor.apply(typed("c")));
  EXPECT_EQ(editor.text(), std::string(limit - 1, 'a') + "c");

  // A default too long is cut on a character boundary; broken UTF-8 is refused.
  EXPECT_EQ(LineEditor(std::string(limit - 1, 'a') + "\xe2\x82\xac").text(),
            std::string(limit - 1, 'a'));
  LineEditor broken("ok");
  // \xc3 starts a two-byte character whose second byte is not there, so there is room for it but
  // it is not valid text.
  EXPECT_FALSE(broken.insert("\xc3"));
  EXPECT_EQ(broken.text(), "ok");
}

TEST(LineEditor, HandsTheTextOverAndIsLeftEmpty) {
  LineEditor editor;
  std::string want;
  for (int i = 0; i < 200; ++i) {
    editor.apply(typed(std::string(1, static_cast<char>('a' + i % 26))));
    want += static_cast<char>('a' + i % 26);
  }
  EXPECT_EQ(editor.take(), want);
  // The cursor must be reset along with the text, or it would still stand at byte 200 of an empty
  // line.
  EXPECT_EQ(editor.text(), "");
  EXPECT_EQ(editor.cursor(), 0u);
}

}  // namespace
}  // namespace plivex::ui::line_editor_test

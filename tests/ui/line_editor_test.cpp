// SPDX-License-Identifier: MIT
#include "ui/line_editor.hpp"

#include <vector>

#include <gtest/gtest.h>

namespace plivex::ui {
namespace {

Key key(KeyKind kind) { return Key{kind, {}}; }
Key typed(std::string text) { return Key{KeyKind::character, std::move(text)}; }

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
  };
  for (const auto& c : cases) {
    LineEditor editor(c.initial);
    for (const auto& k : c.keys) {
      editor.apply(k);
    }
    EXPECT_EQ(editor.text(), c.want_text) << c.name;
    EXPECT_EQ(editor.cursor(), c.want_cursor) << c.name;
  }
}

TEST(LineEditor, MeasuresColumnsAndCharacters) {
  LineEditor editor(
      "a\xe6\x97\xa5"
      "e\xcc\x81z");  // a, wide char, e + combining, z
  editor.apply(left);
  EXPECT_EQ(editor.width(), 5);
  EXPECT_EQ(editor.cursor_column(), 4);
  EXPECT_EQ(editor.character_count(), 4u);
  EXPECT_EQ(editor.characters_before_cursor(), 3u);
}

TEST(LineEditor, GrowsPastItsBufferAndHandsTheTextOver) {
  LineEditor editor;
  std::string want;
  for (int i = 0; i < 200; ++i) {
    editor.apply(typed(std::string(1, static_cast<char>('a' + i % 26))));
    want += static_cast<char>('a' + i % 26);
  }
  EXPECT_EQ(editor.take(), want);
  EXPECT_EQ(editor.text(), "");
  EXPECT_EQ(editor.cursor(), 0u);
}

}  // namespace
}  // namespace plivex::ui

// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "ui/key.hpp"

namespace plivex::ui {

// The state of one line being typed: valid UTF-8 of at most k_max_bytes and
// a cursor between characters (grapheme clusters). The buffer is taken at its
// full size up front, so it never moves and leaves no copy behind, and it is
// wiped when the editor ends, so it may hold a secret.
class LineEditor {
 public:
  // The longest line, in bytes: a paste beyond it is cut, not kept whole.
  static constexpr std::size_t k_max_bytes = 4096;

  // Starts with `initial`, cut to the limit, the cursor at its end.
  explicit LineEditor(std::string_view initial = {});
  ~LineEditor();
  LineEditor(const LineEditor&) = delete;
  LineEditor& operator=(const LineEditor&) = delete;

  // Applies an editing key; false for keys that do not edit the line and for
  // a character refused because the line is full.
  bool apply(const Key& key);
  // Inserts UTF-8 text at the cursor and moves the cursor past it (to the end
  // of a character that the text joins); false, changing nothing, for text
  // that is not UTF-8 or would make the line longer than k_max_bytes.
  bool insert(std::string_view text);

  // The line as typed so far.
  const std::string& text() const { return m_text; }
  // The cursor as a byte offset into text(), always between characters.
  std::size_t cursor() const { return m_cursor; }
  // Terminal columns taken by the text before the cursor.
  int cursor_column() const;
  // Terminal columns taken by the whole text.
  int width() const;
  // Characters before the cursor and in all, as a mask shows them; kept up
  // to date by each edit, so asking costs nothing however long the line.
  std::size_t characters_before_cursor() const { return m_characters_before_cursor; }
  std::size_t character_count() const { return m_character_count; }

  // Hands the text over, leaving the editor empty and its buffer wiped.
  std::string take();

 private:
  // Whether a character begins with the code point at byte `at` (< size).
  bool starts_character(std::size_t at) const;
  // How many characters begin in [from, to).
  std::size_t characters_starting(std::size_t from, std::size_t to) const;
  std::size_t next_boundary(std::size_t from) const;
  std::size_t previous_boundary(std::size_t from) const;
  // Removes [from, to), which holds the cursor, and leaves the cursor there.
  void erase(std::size_t from, std::size_t to);
  void wipe();

  std::string m_text;
  std::size_t m_cursor = 0;
  std::size_t m_character_count = 0;
  std::size_t m_characters_before_cursor = 0;
};

}  // namespace plivex::ui

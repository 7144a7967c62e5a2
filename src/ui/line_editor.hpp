// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "ui/key.hpp"

namespace plivex::ui {

// The state of one line being typed: UTF-8 text and a cursor between
// characters (grapheme clusters). The buffer never reallocates without
// wiping the old copy and is wiped when the editor ends, so it may hold a
// secret.
class LineEditor {
 public:
  // Starts with `initial`, the cursor at its end.
  explicit LineEditor(std::string_view initial = {});
  ~LineEditor();
  LineEditor(const LineEditor&) = delete;
  LineEditor& operator=(const LineEditor&) = delete;

  // Applies an editing key; false for keys that do not edit the line.
  bool apply(const Key& key);
  // Inserts text at the cursor and moves the cursor past it.
  void insert(std::string_view text);

  // The line as typed so far.
  const std::string& text() const { return m_text; }
  // The cursor as a byte offset into text().
  std::size_t cursor() const { return m_cursor; }
  // Terminal columns taken by the text before the cursor.
  int cursor_column() const;
  // Terminal columns taken by the whole text.
  int width() const;
  // Characters before the cursor and in all, as a mask shows them.
  std::size_t characters_before_cursor() const;
  std::size_t character_count() const;

  // Hands the text over, leaving the editor empty and its buffer wiped.
  std::string take();

 private:
  std::size_t next_boundary(std::size_t from) const;
  std::size_t previous_boundary(std::size_t from) const;
  std::size_t count_characters(std::size_t end) const;
  void erase(std::size_t from, std::size_t to);
  void wipe();

  std::string m_text;
  std::size_t m_cursor = 0;
};

}  // namespace plivex::ui

// SPDX-License-Identifier: MIT
#include "ui/line_editor.hpp"

#include <cstdint>
#include <cstring>

#include <unigbrk.h>
#include <unistr.h>
#include <uniwidth.h>

namespace plivex::ui {
namespace {

// Keeps one line of UTF-8 text in a reserved buffer, with a cursor that rests between grapheme
// clusters. Keys enter through apply, which turns them into cursor moves or into calls of insert
// and erase. Both edits count the clusters that start in the changed range and look again at the
// code point just behind it, the one whose left neighbour changes. The code point helpers need
// valid UTF-8, so insert checks text before it enters the buffer. The destructor and take both go
// through wipe, which also resets the cursor and the counts.
const std::uint8_t* bytes_of(std::string_view text) {
  return reinterpret_cast<const std::uint8_t*>(text.data());
}

bool is_blank(char c) { return c == ' ' || c == '\t'; }

// The code point that starts at byte `at` of valid UTF-8, and its length.
ucs4_t code_point_at(std::string_view text, std::size_t at, std::size_t* length = nullptr) {
  ucs4_t uc = 0;
  const int taken = u8_mbtouc(&uc, bytes_of(text) + at, text.size() - at);
  if (length != nullptr) {
    *length = static_cast<std::size_t>(taken);
  }
  return uc;
}

// Where the code point that ends at byte `at` (> 0) of valid UTF-8 starts.
std::size_t code_point_before(std::string_view text, std::size_t at, ucs4_t* uc) {
  const std::uint8_t* start = bytes_of(text);
  return static_cast<std::size_t>(u8_prev(uc, start + at, start) - start);
}

// The longest start of `text` that fits `limit` bytes without cutting a
// UTF-8 sequence.
std::string_view cut_to(std::string_view text, std::size_t limit) {
  if (text.size() <= limit) {
    return text;
  }
  std::size_t end = limit;
  // Since the text is longer than the limit, text[end] exists and is the first byte left out. If
  // it is a continuation byte, the cut moves back to its lead byte: "abcé" has 5 bytes, so a limit
  // of 4 backs up to 3 and gives "abc".
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xc0) == 0x80) {
    --end;
  }
  return text.substr(0, end);
}

}  // namespace

// The buffer is reserved before any text goes in, so the text is never copied to a larger one. An
// initial text that is not UTF-8 is refused by insert, and the editor starts empty.
LineEditor::LineEditor(std::string_view initial) {
  m_text.reserve(k_max_bytes);
  insert(cut_to(initial, k_max_bytes));
}

LineEditor::~LineEditor() { wipe(); }

// A cursor or erasing key counts as applied even where it has nothing to do, as left does at the
// start of the line.
bool LineEditor::apply(const Key& key) {
  switch (key.kind) {
    case KeyKind::character:
      return insert(key.text);
    case KeyKind::left:
      if (m_cursor > 0) {
        m_cursor = previous_boundary(m_cursor);
        --m_characters_before_cursor;
      }
      return true;
    case KeyKind::right:
      if (m_cursor < m_text.size()) {
        m_cursor = next_boundary(m_cursor);
        ++m_characters_before_cursor;
      }
      return true;
    case KeyKind::home:
      m_cursor = 0;
      m_characters_before_cursor = 0;
      return true;
    case KeyKind::end:
      m_cursor = m_text.size();
      m_characters_before_cursor = m_character_count;
      return true;
    case KeyKind::backspace:
      // Takes a whole cluster: "e" followed by U+0301 goes as one, 3 bytes. With the cursor at 0
      // the range is empty and erase ignores it.
      erase(previous_boundary(m_cursor), m_cursor);
      return true;
    case KeyKind::delete_forward:
      erase(m_cursor, next_boundary(m_cursor));
      return true;
    case KeyKind::kill_to_start:
      erase(0, m_cursor);
      return true;
    case KeyKind::kill_to_end:
      erase(m_cursor, m_text.size());
      return true;
    case KeyKind::kill_word: {
      std::size_t start = m_cursor;
      // Blanks before the cursor go first, then the word: "ab cd  " with the cursor at 7 steps to
      // 5, then to 3, and leaves "ab ". Going byte by byte is enough, because no byte of a
      // multibyte UTF-8 sequence equals a blank or a tab.
      while (start > 0 && is_blank(m_text[start - 1])) {
        --start;
      }
      while (start > 0 && !is_blank(m_text[start - 1])) {
        --start;
      }
      erase(start, m_cursor);
      return true;
    }
    default:
      return false;
  }
}

bool LineEditor::insert(std::string_view text) {
  if (m_text.size() + text.size() > k_max_bytes ||
      u8_check(bytes_of(text), text.size()) != nullptr) {
    return false;
  }
  if (text.empty()) {
    return true;
  }
  // Only the characters of the new text and the one just after it can
  // change: counting them keeps every edit as cheap as the text it adds.
  const std::size_t at = m_cursor;
  const std::size_t end = at + text.size();
  // Must be asked before the insertion, which gives the code point at the cursor a new left
  // neighbour.
  const bool next_started = at < m_text.size() && starts_character(at);
  m_text.insert(at, text);  // within the reserved buffer: nothing moves
  const std::size_t added = characters_starting(at, end);
  const bool next_starts = end < m_text.size() && starts_character(end);
  // Example: the text is a lone U+0301, one character, with the cursor at 0. Inserting "e" adds 1,
  // but the mark no longer starts a character, so the count is 1 + 1 + 0 - 1 = 1, and the cursor
  // moves on past the mark.
  m_character_count = m_character_count + added + (next_starts ? 1 : 0) - (next_started ? 1 : 0);
  m_characters_before_cursor += added;
  m_cursor = end;
  if (m_cursor < m_text.size() && !next_starts) {
    m_cursor = next_boundary(m_cursor);  // the text joined the character after it
  }
  return true;
}

int LineEditor::cursor_column() const { return u8_width(bytes_of(m_text), m_cursor, "UTF-8"); }

int LineEditor::width() const { return u8_width(bytes_of(m_text), m_text.size(), "UTF-8"); }

std::string LineEditor::take() {
  // A copy, not a move: a move could carry the buffer away and leave wipe nothing to overwrite.
  std::string result = m_text;
  wipe();
  return result;
}

bool LineEditor::starts_character(std::size_t at) const {
  if (at == 0) {
    return true;
  }
  ucs4_t before = 0;
  code_point_before(m_text, at, &before);
  // Decides from the two neighbouring code points alone, which is why an edit needs to recheck no
  // more than the code point behind it.
  return uc_is_grapheme_break(before, code_point_at(m_text, at));
}

std::size_t LineEditor::characters_starting(std::size_t from, std::size_t to) const {
  std::size_t count = 0;
  std::size_t length = 0;
  // Steps by whole code points, so `from` has to be the start of one.
  for (std::size_t at = from; at < to; at += length) {
    code_point_at(m_text, at, &length);
    count += starts_character(at) ? 1 : 0;
  }
  return count;
}

std::size_t LineEditor::next_boundary(std::size_t from) const {
  if (from >= m_text.size()) {
    return m_text.size();
  }
  std::size_t length = 0;
  code_point_at(m_text, from, &length);
  std::size_t at = from + length;
  while (at < m_text.size() && !starts_character(at)) {
    code_point_at(m_text, at, &length);
    at += length;
  }
  return at;
}

std::size_t LineEditor::previous_boundary(std::size_t from) const {
  ucs4_t ignored = 0;
  std::size_t at = from;
  do {
    // Offset 0 counts as the start of a character, so the search ends there at the latest.
    if (at == 0) {
      return 0;
    }
    at = code_point_before(m_text, at, &ignored);
  } while (!starts_character(at));
  return at;
}

void LineEditor::erase(std::size_t from, std::size_t to) {
  if (from >= to) {
    return;
  }
  // All three counts need the text as it was, so they come before the removal.
  const std::size_t removed = characters_starting(from, to);
  const std::size_t removed_before_cursor = characters_starting(from, m_cursor);
  const bool next_started = to < m_text.size() && starts_character(to);
  m_text.erase(from, to - from);
  const bool next_starts = from < m_text.size() && starts_character(from);
  // Example: "e", a line feed and U+0301 are 3 characters. Removing the line feed lets the mark
  // join the "e", so the count is 3 - 1 - 1 + 0 = 1.
  m_character_count = m_character_count - removed - (next_started ? 1 : 0) + (next_starts ? 1 : 0);
  m_characters_before_cursor -= removed_before_cursor;
  m_cursor = from;
  // At offset 0 what follows always starts a character, so the step back happens only with a
  // character before the cursor to give up.
  if (m_cursor < m_text.size() && !next_starts) {
    // What follows joined the character before: the cursor goes to its start.
    m_cursor = previous_boundary(m_cursor);
    --m_characters_before_cursor;
  }
}

void LineEditor::wipe() {
  // Clears the capacity, not just the size, since bytes of a longer earlier text may lie past the
  // end. Unlike a plain memset, explicit_bzero is not dropped by the optimizer.
  explicit_bzero(m_text.data(), m_text.capacity());
  m_text.clear();
  m_cursor = 0;
  m_character_count = 0;
  m_characters_before_cursor = 0;
}

}  // namespace plivex::ui

// SPDX-License-Identifier: MIT
#include "ui/line_editor.hpp"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include <unigbrk.h>
#include <uniwidth.h>

namespace plivex::ui {
namespace {

const std::uint8_t* bytes_of(const std::string& text) {
  return reinterpret_cast<const std::uint8_t*>(text.data());
}

bool is_blank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

LineEditor::LineEditor(std::string_view initial) { insert(initial); }

LineEditor::~LineEditor() { wipe(); }

bool LineEditor::apply(const Key& key) {
  switch (key.kind) {
    case KeyKind::character:
      insert(key.text);
      return true;
    case KeyKind::left:
      m_cursor = previous_boundary(m_cursor);
      return true;
    case KeyKind::right:
      m_cursor = next_boundary(m_cursor);
      return true;
    case KeyKind::home:
      m_cursor = 0;
      return true;
    case KeyKind::end:
      m_cursor = m_text.size();
      return true;
    case KeyKind::backspace:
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

void LineEditor::insert(std::string_view text) {
  std::size_t needed = m_text.size() + text.size();
  if (needed > m_text.capacity()) {
    // Grow by hand so that no unwiped copy of the old buffer is left behind.
    std::string larger;
    larger.reserve(std::max(needed, 2 * m_text.capacity()));
    larger.append(m_text);
    std::size_t cursor = m_cursor;
    wipe();
    m_text = std::move(larger);
    m_cursor = cursor;
  }
  m_text.insert(m_cursor, text);
  m_cursor += text.size();
}

int LineEditor::cursor_column() const { return u8_width(bytes_of(m_text), m_cursor, "UTF-8"); }

int LineEditor::width() const { return u8_width(bytes_of(m_text), m_text.size(), "UTF-8"); }

std::size_t LineEditor::characters_before_cursor() const { return count_characters(m_cursor); }

std::size_t LineEditor::character_count() const { return count_characters(m_text.size()); }

std::string LineEditor::take() {
  std::string result = m_text;
  wipe();
  m_cursor = 0;
  return result;
}

std::size_t LineEditor::next_boundary(std::size_t from) const {
  if (from >= m_text.size()) {
    return m_text.size();
  }
  const std::uint8_t* start = bytes_of(m_text);
  return static_cast<std::size_t>(u8_grapheme_next(start + from, start + m_text.size()) - start);
}

std::size_t LineEditor::previous_boundary(std::size_t from) const {
  if (from == 0) {
    return 0;
  }
  const std::uint8_t* start = bytes_of(m_text);
  return static_cast<std::size_t>(u8_grapheme_prev(start + from, start) - start);
}

std::size_t LineEditor::count_characters(std::size_t end) const {
  std::size_t count = 0;
  for (std::size_t at = 0; at < end; at = next_boundary(at)) {
    ++count;
  }
  return count;
}

void LineEditor::erase(std::size_t from, std::size_t to) {
  if (from >= to) {
    return;
  }
  m_text.erase(from, to - from);
  m_cursor = from;
}

void LineEditor::wipe() {
  explicit_bzero(m_text.data(), m_text.capacity());
  m_text.clear();
  m_cursor = 0;
}

}  // namespace plivex::ui

// SPDX-License-Identifier: MIT
#include "support/virtual_screen.hpp"

#include <algorithm>
#include <cstdint>

#include <vterm.h>

namespace plivex::testing {
namespace {

// Runs a libvterm terminal in memory and reads its cells back as UTF-8 text. Bytes given to feed()
// change the emulator's state, which row(), text() and the cursor getters then query afresh.
// Replies from the terminal travel the other way, through a static callback to the caller's
// function.
void append_utf8(std::string& out, std::uint32_t code_point) {
  if (code_point < 0x80) {
    out += static_cast<char>(code_point);
  } else if (code_point < 0x800) {
    // U+00E9, for example, becomes 0xc3 0xa9: the top bits 3 go in the first byte, the low six
    // bits 0x29 in the second.
    out += static_cast<char>(0xc0 | (code_point >> 6));
    out += static_cast<char>(0x80 | (code_point & 0x3f));
  } else if (code_point < 0x10000) {
    out += static_cast<char>(0xe0 | (code_point >> 12));
    out += static_cast<char>(0x80 | ((code_point >> 6) & 0x3f));
    out += static_cast<char>(0x80 | (code_point & 0x3f));
  } else {
    out += static_cast<char>(0xf0 | (code_point >> 18));
    out += static_cast<char>(0x80 | ((code_point >> 12) & 0x3f));
    out += static_cast<char>(0x80 | ((code_point >> 6) & 0x3f));
    out += static_cast<char>(0x80 | (code_point & 0x3f));
  }
}

}  // namespace

VirtualScreen::VirtualScreen(int rows, int cols, std::function<void(std::string_view)> answer)
    : m_rows(rows), m_cols(cols), m_answer(std::move(answer)), m_vterm(vterm_new(rows, cols)) {
  vterm_set_utf8(m_vterm, 1);
  m_screen = vterm_obtain_screen(m_vterm);
  vterm_screen_reset(m_screen, 1);
  // libvterm keeps `this` as the callback's context, so the object must stay at one address.
  vterm_output_set_callback(m_vterm, answer_callback, this);
}

VirtualScreen::~VirtualScreen() { vterm_free(m_vterm); }

void VirtualScreen::feed(std::string_view bytes) {
  vterm_input_write(m_vterm, bytes.data(), bytes.size());
}

std::string VirtualScreen::text() const {
  std::string text;
  for (int r = 0; r < m_rows; ++r) {
    if (r > 0) {
      text += '\n';
    }
    text += row(r);
  }
  return text;
}

std::string VirtualScreen::row(int row) const {
  std::string text;
  for (int col = 0; col < m_cols;) {
    VTermScreenCell cell{};
    vterm_screen_get_cell(m_screen, VTermPos{row, col}, &cell);
    if (cell.chars[0] == 0) {
      text += ' ';
    } else {
      // A cell holds a base character and its combining marks, ended by a zero unless the array is
      // full.
      for (int i = 0; i < VTERM_MAX_CHARS_PER_CELL && cell.chars[i] != 0; ++i) {
        append_utf8(text, cell.chars[i]);
      }
    }
    // A wide character covers two columns, so its second cell is skipped; the minimum of 1 keeps
    // the loop moving.
    col += std::max(1, static_cast<int>(cell.width));
  }
  // On a blank row the search gives npos, and npos + 1 wraps to 0, which erases the whole row.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

int VirtualScreen::cursor_row() const {
  VTermPos position{};
  vterm_state_get_cursorpos(vterm_obtain_state(m_vterm), &position);
  return position.row;
}

int VirtualScreen::cursor_column() const {
  VTermPos position{};
  vterm_state_get_cursorpos(vterm_obtain_state(m_vterm), &position);
  return position.col;
}

void VirtualScreen::answer_callback(const char* bytes, std::size_t length, void* self) {
  auto* screen = static_cast<VirtualScreen*>(self);
  if (screen->m_answer) {
    screen->m_answer(std::string_view(bytes, length));
  }
}

}  // namespace plivex::testing

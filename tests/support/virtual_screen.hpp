// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <string>
#include <string_view>

struct VTerm;
struct VTermScreen;

namespace plivex::testing {

// A terminal emulator's screen: feed it what a program writes, then read
// what a user would see and where the cursor is.
class VirtualScreen {
 public:
  // `answer` receives what the terminal sends back (position reports).
  VirtualScreen(int rows, int cols, std::function<void(std::string_view)> answer = {});
  ~VirtualScreen();
  VirtualScreen(const VirtualScreen&) = delete;
  VirtualScreen& operator=(const VirtualScreen&) = delete;

  // Takes in bytes as the terminal would receive them.
  void feed(std::string_view bytes);
  // The screen as UTF-8 text: one line a row, trailing blanks removed.
  std::string text() const;
  // One row of text(), from 0.
  std::string row(int row) const;
  // Where the cursor is, from 0.
  int cursor_row() const;
  int cursor_column() const;

 private:
  static void answer_callback(const char* bytes, std::size_t length, void* self);

  int m_rows;
  int m_cols;
  std::function<void(std::string_view)> m_answer;
  VTerm* m_vterm;
  VTermScreen* m_screen;
};

}  // namespace plivex::testing

// SPDX-License-Identifier: MIT
#pragma once

#include <iosfwd>

#include "ui/color_mode.hpp"
#include "ui/prompter.hpp"

namespace plivex::ui {

// Prompts for input that is not a terminal: each question is printed on a
// line of its own and answered by one line of input, so scripts can drive
// the program. A select takes a choice's text or its number from 1; a text
// prompt takes the line, an empty line taking the default; a password is
// never echoed. The end of input cancels. Throws OutputClosed when `out`
// fails.
class LinePrompter : public Prompter {
 public:
  LinePrompter(std::istream& in, std::ostream& out, ColorMode mode);

  std::optional<std::size_t> select(
      std::string_view message, const std::vector<std::string>& choices, const PromptStyle& style,
      std::optional<std::size_t> preselected = std::nullopt) override;
  std::optional<std::string> text(std::string_view message, std::string_view default_value,
                                  const PromptStyle& style) override;
  std::optional<std::string> password(std::string_view message, const PromptStyle& style) override;
  bool input_ended() const override { return m_input_ended; }

 private:
  std::optional<std::string> read_line();

  std::istream& m_in;
  std::ostream& m_out;
  ColorMode m_mode;
  bool m_input_ended = false;
};

}  // namespace plivex::ui

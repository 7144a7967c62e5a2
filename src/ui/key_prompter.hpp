// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <iosfwd>

#include "ui/console.hpp"
#include "ui/key.hpp"
#include "ui/prompter.hpp"

namespace plivex::ui {

// Prompts driven by key presses and redrawn in place, as on a terminal in
// raw mode. Reads keys from `input` and writes frames to `out`; knows nothing
// of the real terminal, which the caller puts in raw mode.
class KeyPrompter : public Prompter {
 public:
  // `width` gives the terminal's columns at each redraw.
  KeyPrompter(ByteSource& input, std::ostream& out, ColorMode mode, std::function<int()> width);

  std::optional<std::string> select(std::string_view message,
                                    const std::vector<std::string>& choices,
                                    const PromptStyle& style) override;
  std::optional<std::string> text(std::string_view message, std::string_view default_value,
                                  const PromptStyle& style) override;
  std::optional<std::string> password(std::string_view message, const PromptStyle& style) override;
  bool input_ended() const override { return m_input_ended; }

 private:
  std::optional<std::string> edit_line(std::string_view message, std::string_view default_value,
                                       const PromptStyle& style, bool masked);
  // The next key, noting when the input has closed.
  Key next_key();
  void write(const std::string& codes);

  ByteSource& m_input;
  std::ostream& m_out;
  ColorMode m_mode;
  std::function<int()> m_width;
  bool m_input_ended = false;
};

}  // namespace plivex::ui

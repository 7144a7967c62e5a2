// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <iosfwd>

#include "ui/color_mode.hpp"
#include "ui/key.hpp"
#include "ui/prompter.hpp"

namespace plivex::ui {

class FrameWriter;

// Prompts driven by key presses and redrawn in place, as on a terminal in
// raw mode. Reads keys from `input` and writes frames to `out`; knows nothing
// of the real terminal, which the caller puts in raw mode. Keys that are
// already waiting (a paste) are all taken before the prompt is redrawn once.
// Throws OutputClosed when `out` fails.
class KeyPrompter : public Prompter {
 public:
  // `width` gives the terminal's columns at each redraw. `stop` stops the
  // program until it is continued, for Ctrl-Z; without it Ctrl-Z is ignored.
  KeyPrompter(ByteSource& input, std::ostream& out, ColorMode mode, std::function<int()> width,
              std::function<void()> stop = {});

  std::optional<std::size_t> select(
      std::string_view message, const std::vector<std::string>& choices, const PromptStyle& style,
      std::optional<std::size_t> preselected = std::nullopt) override;
  std::optional<std::string> text(std::string_view message, std::string_view default_value,
                                  const PromptStyle& style) override;
  std::optional<std::string> password(std::string_view message, const PromptStyle& style) override;
  bool input_ended() const override { return m_input_ended; }

 private:
  std::optional<std::string> edit_line(std::string_view message, std::string_view default_value,
                                       const PromptStyle& style, bool masked);
  // The next key, noting when the input has closed.
  Key next_key();
  // Acts on Ctrl-Z and on a continue after a stop; true when it was one of
  // them, and the prompt is to be drawn anew.
  bool stop_or_resume(const Key& key, FrameWriter& writer);
  void write(const std::string& codes);

  KeyReader m_keys;
  std::ostream& m_out;
  ColorMode m_mode;
  std::function<int()> m_width;
  std::function<void()> m_stop;
  bool m_input_ended = false;
};

}  // namespace plivex::ui

// SPDX-License-Identifier: MIT
#include "ui/key_prompter.hpp"

#include <cstring>
#include <ostream>
#include <utility>

#include "ui/line_editor.hpp"
#include "ui/prompt_frame.hpp"

namespace plivex::ui {
namespace {

bool cancels(KeyKind kind) {
  return kind == KeyKind::interrupt || kind == KeyKind::end_of_file ||
         kind == KeyKind::input_closed;
}

}  // namespace

KeyPrompter::KeyPrompter(ByteSource& input, std::ostream& out, ColorMode mode,
                         std::function<int()> width)
    : m_input(input), m_out(out), m_mode(mode), m_width(std::move(width)) {}

std::optional<std::string> KeyPrompter::select(std::string_view message,
                                               const std::vector<std::string>& choices,
                                               const PromptStyle& style) {
  PromptLook look(style, m_mode);
  FrameWriter writer;
  if (choices.empty()) {
    write(writer.finish(answered_line(look, message, {})));
    return std::nullopt;
  }
  std::size_t current = 0;
  for (;;) {
    write(writer.draw(select_frame(look, message, choices, current), m_width()));
    Key key = next_key();
    if (key.kind == KeyKind::up || key == Key{KeyKind::character, "k"}) {
      current = (current + choices.size() - 1) % choices.size();
    } else if (key.kind == KeyKind::down || key == Key{KeyKind::character, "j"}) {
      current = (current + 1) % choices.size();
    } else if (key.kind == KeyKind::enter) {
      write(writer.finish(answered_line(look, message, choices[current])));
      return choices[current];
    } else if (cancels(key.kind)) {
      write(writer.finish(answered_line(look, message, {})));
      return std::nullopt;
    }
  }
}

std::optional<std::string> KeyPrompter::text(std::string_view message,
                                             std::string_view default_value,
                                             const PromptStyle& style) {
  return edit_line(message, default_value, style, false);
}

std::optional<std::string> KeyPrompter::password(std::string_view message,
                                                 const PromptStyle& style) {
  return edit_line(message, {}, style, true);
}

std::optional<std::string> KeyPrompter::edit_line(std::string_view message,
                                                  std::string_view default_value,
                                                  const PromptStyle& style, bool masked) {
  PromptLook look(style, m_mode);
  FrameWriter writer;
  LineEditor editor(default_value);
  for (;;) {
    write(writer.draw(text_frame(look, message, editor, masked), m_width()));
    Key key = next_key();
    if (key.kind == KeyKind::enter) {
      std::string shown = masked ? std::string(editor.character_count(), '*') : editor.text();
      write(writer.finish(answered_line(look, message, shown)));
      return editor.take();
    }
    if (cancels(key.kind) && (key.kind != KeyKind::end_of_file || editor.text().empty())) {
      write(writer.finish(answered_line(look, message, {})));
      return std::nullopt;
    }
    editor.apply(key);
    if (masked) {
      explicit_bzero(key.text.data(), key.text.size());
    }
  }
}

Key KeyPrompter::next_key() {
  Key key = read_key(m_input);
  if (key.kind == KeyKind::input_closed) {
    m_input_ended = true;
  }
  return key;
}

void KeyPrompter::write(const std::string& codes) { m_out << codes << std::flush; }

}  // namespace plivex::ui

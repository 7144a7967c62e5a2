// SPDX-License-Identifier: MIT
#include "ui/key_prompter.hpp"

#include <cstring>
#include <ostream>
#include <utility>

#include "ui/line_editor.hpp"
#include "ui/output_closed.hpp"
#include "ui/prompt_frame.hpp"

namespace plivex::ui {
namespace {

// Runs each prompt as a loop that draws a frame, takes one key and then whatever keys are already
// waiting, and draws again. Both text() and password() go through edit_line(), which differs for
// them only in masking. A FrameWriter made for each prompt turns frames into terminal codes, and
// write() sends these out and flushes them. An answer or a cancel replaces the frame with a final
// line before returning. A stop or a continue leaves the inner loop early, so that the frame is
// redrawn before more keys are taken.
constexpr std::string_view k_bell = "\a";

// The keys that end a select without an answer. edit_line() makes an exception for end_of_file
// while there is text on the line.
bool cancels(KeyKind kind) {
  return kind == KeyKind::interrupt || kind == KeyKind::end_of_file ||
         kind == KeyKind::input_closed;
}

}  // namespace

KeyPrompter::KeyPrompter(ByteSource& input, std::ostream& out, ColorMode mode,
                         std::function<int()> width, std::function<void()> stop)
    : m_keys(input),
      m_out(out),
      m_mode(mode),
      m_width(std::move(width)),
      m_stop(std::move(stop)) {}

std::optional<std::size_t> KeyPrompter::select(std::string_view message,
                                               const std::vector<std::string>& choices,
                                               const PromptStyle& style,
                                               std::optional<std::size_t> preselected) {
  PromptLook look(style, m_mode);
  FrameWriter writer;
  if (choices.empty()) {
    write(writer.finish(answered_line(look, message, {})));
    return std::nullopt;
  }
  // A preselected index outside the list falls back to the first choice.
  std::size_t current = preselected && *preselected < choices.size() ? *preselected : 0;
  for (;;) {
    write(writer.draw(select_frame(look, message, choices, current), m_width()));
    do {
      Key key = next_key();
      if (key.kind == KeyKind::up || key == Key{KeyKind::character, "k"}) {
        // The size is added before 1 is taken away because the index is unsigned: with 3 choices,
        // going up from 0 gives (0 + 3 - 1) % 3 = 2, the last one.
        current = (current + choices.size() - 1) % choices.size();
      } else if (key.kind == KeyKind::down || key == Key{KeyKind::character, "j"}) {
        current = (current + 1) % choices.size();
      } else if (key.kind == KeyKind::enter) {
        write(writer.finish(answered_line(look, message, choices[current])));
        return current;
      } else if (cancels(key.kind)) {
        write(writer.finish(answered_line(look, message, {})));
        return std::nullopt;
      } else if (stop_or_resume(key, writer)) {
        // Leaves only the inner loop; the outer one then draws the frame anew.
        break;
      }
    } while (m_keys.ready());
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
    // Once a character does not fit, the rest of the paste it came with is
    // refused too, so that what is kept is the paste's start. A byte that
    // starts no character is refused alone. The bell rings once a burst.
    bool refused = false;
    bool rang = false;
    const auto ring = [&] {
      if (!rang) {
        write(std::string(k_bell));
        rang = true;
      }
    };
    do {
      Key key = next_key();
      if (key.kind == KeyKind::enter) {
        // The mask has one star for each character, not each byte, and the password itself never
        // reaches the answered line.
        std::string shown = masked ? std::string(editor.character_count(), '*') : editor.text();
        write(writer.finish(answered_line(look, message, shown)));
        return editor.take();
      }
      // Ctrl-D cancels only on an empty line; otherwise it goes on to the editor like other keys.
      if (cancels(key.kind) && (key.kind != KeyKind::end_of_file || editor.text().empty())) {
        write(writer.finish(answered_line(look, message, {})));
        return std::nullopt;
      }
      if (stop_or_resume(key, writer)) {
        break;
      }
      if (key.kind == KeyKind::character) {
        // Once refused is set, insert() is no longer tried. Without that, with 2 bytes free, a
        // 3-byte character would be refused but a following a would fit, leaving a hole in the
        // pasted text.
        if (!refused && !editor.insert(key.text)) {
          refused = true;
          ring();
        }
      } else if (key.kind == KeyKind::invalid) {
        ring();
      } else {
        editor.apply(key);
      }
      if (masked) {
        // The key holds a copy of a typed password character, outside the editor's own buffer.
        // explicit_bzero is used because a plain memset before the end of a lifetime may be
        // optimised away. The returns above skip this, but their keys carry no text.
        explicit_bzero(key.text.data(), key.text.size());
      }
    } while (m_keys.ready());
  }
}

// Ctrl-C and closed input both make a prompt return nothing; the flag lets input_ended() tell them
// apart afterwards. It is never cleared.
Key KeyPrompter::next_key() {
  Key key = m_keys.read();
  if (key.kind == KeyKind::input_closed) {
    m_input_ended = true;
  }
  return key;
}

bool KeyPrompter::stop_or_resume(const Key& key, FrameWriter& writer) {
  if (key.kind == KeyKind::resumed) {
    // Whatever was on screen has scrolled away or been written over.
    writer.forget();
    return true;
  }
  if (key.kind == KeyKind::suspend && m_stop) {
    // The frame has to be left before the program stops, since m_stop() returns only after the
    // continue.
    write(writer.leave());
    m_stop();
    return true;
  }
  return false;
}

// Flushed each time because the prompt next waits for a key, and buffered codes would stay unseen
// until then.
void KeyPrompter::write(const std::string& codes) {
  m_out << codes;
  flush_output(m_out);
}

}  // namespace plivex::ui

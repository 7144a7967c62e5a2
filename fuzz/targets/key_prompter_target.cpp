// SPDX-License-Identifier: MIT
#include <algorithm>
#include <array>
#include <deque>
#include <sstream>
#include <string>
#include <vector>

#include "fuzz_input.hpp"
#include "fuzz_targets.hpp"
#include "terminal_output.hpp"
#include "ui/burst_byte_source.hpp"
#include "ui/key_prompter.hpp"
#include "ui/line_editor.hpp"

namespace plivex::fuzz {
namespace {

const std::vector<std::string> k_choices = {"Alpha", "Beta", "Gamma"};
// A theme that styles every element the prompts draw.
const ui::PromptStyle k_style = {{"qmark", "fg:#33ff33 bold"}, {"question", "bold"},
                                 {"text", "fg:#ffb000"},       {"answer", "fg:#ffb000 bold"},
                                 {"pointer", "fg:#33ff33"},    {"highlighted", "reverse"}};
// The most one redraw writes: the whole line and a bounded number of codes.
constexpr std::size_t k_max_redraw = ui::LineEditor::k_max_bytes + 1024;
constexpr int k_paste_repeats = 64;
constexpr std::size_t k_short_line = 256;
constexpr std::size_t k_long_line_check_every = 64;

// Whether the editor's cursor and counts agree with the text counted afresh.
void check_editor(const ui::LineEditor& editor) {
  const std::string& text = editor.text();
  require(is_valid_utf8(text), "the line is UTF-8");
  require(text.size() <= ui::LineEditor::k_max_bytes, "the line keeps to its limit");
  require(editor.cursor() <= text.size(), "the cursor stays within the line");
  const ui::LineEditor whole(text);
  const ui::LineEditor before(text.substr(0, editor.cursor()));
  const ui::LineEditor after(text.substr(editor.cursor()));
  require(before.text().size() == editor.cursor() &&
              after.text().size() + editor.cursor() == text.size(),
          "the cursor stands between UTF-8 characters");
  require(editor.character_count() == whole.character_count(), "the count is the text's");
  require(editor.characters_before_cursor() == before.character_count(),
          "the count before the cursor is the text's");
  // Cut inside a character, the two halves would count it twice.
  require(before.character_count() + after.character_count() == whole.character_count(),
          "the cursor stands between characters");
}

// The output without its escape sequences ("ESC [ parameters final").
std::string without_codes(std::string_view output) {
  std::string out;
  for (std::size_t at = 0; at < output.size(); ++at) {
    if (output.substr(at, 2) == "\x1b[") {
      at += 2;
      while (at < output.size() && !(output[at] >= 0x40 && output[at] <= 0x7e)) {
        ++at;
      }
    } else {
      out += output[at];
    }
  }
  return out;
}

}  // namespace

void fuzz_key_prompter(const std::uint8_t* data, std::size_t size) {
  FuzzInput input(data, size);
  const std::uint8_t flags = input.take_byte();
  const int columns = 1 + input.take_byte() % 64;
  const ui::ColorMode mode = k_color_modes[(flags >> 2) % k_color_modes.size()];
  const std::string default_value = input.take_string();
  std::deque<std::string> bursts;
  while (!input.empty()) {
    bursts.push_back(input.take_string());
  }
  // A paste long enough to reach the line's limit from a short input.
  if ((flags & 0x10) != 0 && !bursts.empty()) {
    const std::string piece = bursts.front();
    for (int i = 1; i < k_paste_repeats; ++i) {
      bursts.front() += piece;
    }
  }

  // The decoder straight into the editor, checked after every key while the
  // line is short (and now and then once it is long, to keep runs quick).
  ui::BurstByteSource bytes(bursts);
  ui::KeyReader keys(bytes);
  ui::LineEditor editor(default_value);
  check_editor(editor);
  std::size_t applied = 0;
  for (ui::Key key = keys.read(); key.kind != ui::KeyKind::input_closed; key = keys.read()) {
    if (key.kind == ui::KeyKind::character) {
      require(is_valid_utf8(key.text) && !key.text.empty() &&
                  static_cast<unsigned char>(key.text[0]) >= 0x20 && key.text != "\x7f",
              "a character key is one printable UTF-8 character");
    }
    editor.apply(key);
    if (editor.text().size() <= k_short_line || ++applied % k_long_line_check_every == 0) {
      check_editor(editor);
    }
  }
  check_editor(editor);

  // The prompts on the same keys, stopped by Ctrl-Z now and then.
  std::ostringstream out;
  std::size_t stops = 0;
  ui::BurstByteSource prompt_keys(bursts);
  auto stop = [&stops] { ++stops; };
  ui::KeyPrompter prompter(
      prompt_keys, out, mode, [columns] { return columns; }, stop);
  const int kind = flags % 4;
  std::optional<std::string> answer;
  if (kind == 0) {
    answer = prompter.text("Name:", default_value, k_style);
  } else if (kind == 1) {
    answer = prompter.password("", k_style);
  } else if (kind == 2) {
    const auto chosen = prompter.select("Pick:", k_choices, k_style);
    require(!chosen || *chosen < k_choices.size(), "a chosen answer is one of the choices");
  } else {
    answer = prompter.text("", "", {});
  }
  if (answer) {
    require(is_valid_utf8(*answer) && answer->size() <= ui::LineEditor::k_max_bytes,
            "an answer is UTF-8 within the limit");
  }
  const std::string& written = out.str();
  // One redraw a burst, a stop or a continue, and the answered line.
  require(written.size() <= (bursts.size() + stops + 2) * k_max_redraw,
          "the output grows with the redraws, not with the keys");
  if (kind == 1) {
    const std::string shown = without_codes(written);
    require(shown.find_first_not_of("? *\r\n\a") == std::string::npos,
            "a password prompt shows nothing but its mask");
  }
}

}  // namespace plivex::fuzz

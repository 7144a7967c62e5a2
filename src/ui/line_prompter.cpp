// SPDX-License-Identifier: MIT
#include "ui/line_prompter.hpp"

#include <istream>
#include <ostream>

#include <fmt/format.h>

#include "ui/output_closed.hpp"
#include "ui/prompt_frame.hpp"
#include "ui/terminal_text.hpp"
#include "ui/ui_words.hpp"

namespace plivex::ui {
namespace {

// The 1-based choice number that `answer` spells, or 0.
std::size_t choice_number(std::string_view answer, std::size_t count) {
  // Nine digits give at most 999999999, which fits a 32-bit size_t, so the sum below cannot
  // overflow.
  if (answer.empty() || answer.size() > 9) {
    return 0;
  }
  std::size_t number = 0;
  for (char c : answer) {
    if (c < '0' || c > '9') {
      return 0;
    }
    number = number * 10 + static_cast<std::size_t>(c - '0');
  }
  // With 3 choices, "3" and "003" give 3 and "4" gives 0. "0" also comes out as 0, which the
  // caller takes as no choice.
  return number <= count ? number : 0;
}

}  // namespace

LinePrompter::LinePrompter(std::istream& in, std::ostream& out, ColorMode mode)
    : m_in(in), m_out(out), m_mode(mode) {}

std::optional<std::size_t> LinePrompter::select(std::string_view message,
                                                const std::vector<std::string>& choices,
                                                const PromptStyle& style,
                                                std::optional<std::size_t> preselected) {
  PromptLook look(style, m_mode);
  // An index outside the list is dropped, so that it is neither shown as the default nor returned
  // for an empty line.
  if (preselected && *preselected >= choices.size()) {
    preselected.reset();
  }
  m_out << answered_line(look, message, {}).styled();
  if (preselected) {
    m_out << ' ' << look.paint("instruction", fmt::format("({})", choices[*preselected]));
  }
  m_out << '\n';
  // Returns before reading, so the next input line is left for the next prompt.
  if (choices.empty()) {
    return std::nullopt;
  }
  for (std::size_t i = 0; i < choices.size(); ++i) {
    m_out << fmt::format("  {}) {}\n", i + 1, choices[i]);
  }
  flush_output(m_out);
  while (auto answer = read_line()) {
    // Tested before the texts, so an empty line takes the default even if some choice is itself
    // empty.
    if (answer->empty() && preselected) {
      return preselected;
    }
    // The text is compared before the number: with the choices "2" and "1", the answer "2" picks
    // the first, index 0. Of equal texts the first wins.
    for (std::size_t i = 0; i < choices.size(); ++i) {
      if (*answer == choices[i]) {
        return i;
      }
    }
    if (std::size_t number = choice_number(*answer, choices.size()); number > 0) {
      return number - 1;
    }
    // An unknown answer is not an error: the hint is printed and the next line is tried, until one
    // fits or the input ends.
    m_out << look.paint("instruction", "  " + ui_words(UiWord::enter_a_choice, choices.size()))
          << '\n';
    flush_output(m_out);
  }
  return std::nullopt;
}

std::optional<std::string> LinePrompter::text(std::string_view message,
                                              std::string_view default_value,
                                              const PromptStyle& style) {
  PromptLook look(style, m_mode);
  m_out << answered_line(look, message, {}).styled();
  if (!default_value.empty()) {
    // Only the printed copy is made fit for the terminal; an empty answer returns the default
    // unchanged.
    m_out << ' ' << look.paint("instruction", fmt::format("({})", terminal_safe_line(default_value)));
  }
  m_out << '\n';
  flush_output(m_out);
  auto answer = read_line();
  // The end of input is not an empty answer: it skips this and is returned as no value.
  if (answer && answer->empty()) {
    return std::string(default_value);
  }
  return answer;
}

std::optional<std::string> LinePrompter::password(std::string_view message,
                                                  const PromptStyle& style) {
  PromptLook look(style, m_mode);
  m_out << answered_line(look, message, {}).styled() << '\n';
  flush_output(m_out);
  // An empty line comes back as an empty password, distinct from the nullopt of ended input.
  return read_line();
}

std::optional<std::string> LinePrompter::read_line() {
  std::string line;
  // A last line without a line break still counts; getline fails only when nothing at all could be
  // read.
  if (!std::getline(m_in, line)) {
    m_input_ended = true;
    return std::nullopt;
  }
  // Input with CRLF line ends leaves the carriage return behind, which would keep an answer from
  // matching a choice.
  if (!line.empty() && line.back() == '\r') {
    line.pop_back();
  }
  return line;
}

}  // namespace plivex::ui

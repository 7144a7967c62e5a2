// SPDX-License-Identifier: MIT
#include "ui/terminal_prompter.hpp"

#include <poll.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <iostream>

#include "ui/key_prompter.hpp"
#include "ui/line_prompter.hpp"
#include "ui/terminal_restore.hpp"

namespace plivex::ui {
namespace {

// How long the rest of an escape sequence may take to arrive; a lone Escape
// is told apart from the start of a sequence by this pause.
constexpr int k_sequence_wait_ms = 50;

// The key-driven prompts on the real terminal, each in raw mode for as long
// as it reads keys. Ctrl-Z stops the program as it would outside raw mode.
class TerminalPrompter : public Prompter {
 public:
  TerminalPrompter(std::ostream& out, ColorMode mode, std::function<int()> width)
      : m_out(out),
        m_input(STDIN_FILENO),
        m_keys(m_input, out, mode, std::move(width), stop_program) {}

  std::optional<std::size_t> select(
      std::string_view message, const std::vector<std::string>& choices, const PromptStyle& style,
      std::optional<std::size_t> preselected = std::nullopt) override {
    TerminalInputMode raw(STDIN_FILENO, InputMode::raw);
    HiddenCursor hidden(m_out);
    take_resume();  // a stop before this prompt left nothing of it to redraw
    return m_keys.select(message, choices, style, preselected);
  }

  std::optional<std::string> text(std::string_view message, std::string_view default_value,
                                  const PromptStyle& style) override {
    TerminalInputMode raw(STDIN_FILENO, InputMode::raw);
    take_resume();
    return m_keys.text(message, default_value, style);
  }

  std::optional<std::string> password(std::string_view message, const PromptStyle& style) override {
    TerminalInputMode raw(STDIN_FILENO, InputMode::raw);
    take_resume();
    return m_keys.password(message, style);
  }

  bool input_ended() const override { return m_keys.input_ended(); }

 private:
  std::ostream& m_out;
  TerminalByteSource m_input;
  KeyPrompter m_keys;
};

// Line prompts whose input is a terminal but whose output is not: a password
// is typed without being echoed.
class TerminalLinePrompter : public LinePrompter {
 public:
  using LinePrompter::LinePrompter;

  std::optional<std::string> password(std::string_view message, const PromptStyle& style) override {
    TerminalInputMode hidden(STDIN_FILENO, InputMode::hidden_line);
    return LinePrompter::password(message, style);
  }
};

}  // namespace

std::optional<unsigned char> TerminalByteSource::next() {
  m_resumed = false;
  for (;;) {
    std::array<pollfd, 2> inputs{{{m_fd, POLLIN, 0}, {resume_fd(), POLLIN, 0}}};
    if (::poll(inputs.data(), inputs.size(), -1) < 0) {
      if (errno == EINTR) {
        continue;
      }
      return std::nullopt;
    }
    if ((inputs[1].revents & POLLIN) != 0 && take_resume()) {
      m_resumed = true;
      return std::nullopt;
    }
    if (inputs[0].revents == 0) {
      continue;
    }
    unsigned char byte = 0;
    const ssize_t count = ::read(m_fd, &byte, 1);
    if (count == 1) {
      return byte;
    }
    if (count < 0 && (errno == EINTR || errno == EAGAIN)) {
      continue;
    }
    return std::nullopt;
  }
}

std::optional<unsigned char> TerminalByteSource::next_pending() {
  pollfd input{m_fd, POLLIN, 0};
  int ready = 0;
  do {
    ready = ::poll(&input, 1, k_sequence_wait_ms);
  } while (ready < 0 && errno == EINTR);
  if (ready <= 0) {
    return std::nullopt;
  }
  unsigned char byte = 0;
  ssize_t count = 0;
  do {
    count = ::read(m_fd, &byte, 1);
  } while (count < 0 && errno == EINTR);
  return count == 1 ? std::optional<unsigned char>(byte) : std::nullopt;
}

bool TerminalByteSource::ready() {
  pollfd input{m_fd, POLLIN, 0};
  return ::poll(&input, 1, 0) > 0 && (input.revents & POLLIN) != 0;
}

std::unique_ptr<Prompter> make_prompter(const EnvLookup& env) {
  return make_prompter(env, std::cout, STDOUT_FILENO, true);
}

std::unique_ptr<Prompter> make_prompter(const EnvLookup& env, std::ostream& out, int out_fd,
                                        bool colors) {
  const bool input_is_terminal = isatty(STDIN_FILENO) == 1;
  const bool output_is_terminal = isatty(out_fd) == 1;
  const ColorMode mode = colors ? choose_color_mode(env, output_is_terminal) : ColorMode::none;
  if (input_is_terminal && output_is_terminal) {
    return std::make_unique<TerminalPrompter>(
        out, mode, [env, out_fd] { return choose_width(terminal_columns(out_fd), env); });
  }
  if (input_is_terminal) {
    return std::make_unique<TerminalLinePrompter>(std::cin, out, mode);
  }
  return std::make_unique<LinePrompter>(std::cin, out, mode);
}

}  // namespace plivex::ui

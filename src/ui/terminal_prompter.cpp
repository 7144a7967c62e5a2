// SPDX-License-Identifier: MIT
#include "ui/terminal_prompter.hpp"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <iostream>
#include <streambuf>
#include <string_view>

#include "files/atomic_file.hpp"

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
  // stop_program is handed to the key prompts because raw mode switches ISIG off: Ctrl-Z then
  // arrives as a byte, and the terminal raises no SIGTSTP for it. `out` is kept by reference and
  // must outlive the prompter.
  TerminalPrompter(int in_fd, std::ostream& out, ColorMode mode, std::function<int()> width)
      : m_in_fd(in_fd),
        m_out(out),
        m_input(in_fd),
        m_keys(m_input, out, mode, std::move(width), stop_program) {}

  std::optional<std::size_t> select(
      std::string_view message, const std::vector<std::string>& choices, const PromptStyle& style,
      std::optional<std::size_t> preselected = std::nullopt) override {
    // Declared before the hidden cursor, so on return the cursor is shown first and the terminal's
    // modes go back last.
    TerminalInputMode raw(m_in_fd, InputMode::raw);
    HiddenCursor hidden(m_out);
    take_resume();  // a stop before this prompt left nothing of it to redraw
    return m_keys.select(message, choices, style, preselected);
  }

  std::optional<std::string> text(std::string_view message, std::string_view default_value,
                                  const PromptStyle& style) override {
    TerminalInputMode raw(m_in_fd, InputMode::raw);
    take_resume();
    return m_keys.text(message, default_value, style);
  }

  std::optional<std::string> password(std::string_view message, const PromptStyle& style) override {
    TerminalInputMode raw(m_in_fd, InputMode::raw);
    take_resume();
    return m_keys.password(message, style);
  }

  bool input_ended() const override { return m_keys.input_ended(); }

 private:
  int m_in_fd;
  std::ostream& m_out;
  TerminalByteSource m_input;
  KeyPrompter m_keys;
};

// Writes straight to a descriptor; flushed by the prompts after each frame.
class DescriptorBuffer : public std::streambuf {
 public:
  explicit DescriptorBuffer(int fd) : m_fd(fd) {
    setp(m_buffer.data(), m_buffer.data() + m_buffer.size());
  }

 protected:
  // Called when the buffer is full: sync() empties it first, which makes room for `c`. Given eof
  // there is no character to store, and not_eof() returns some other value so that the call still
  // counts as a success.
  int_type overflow(int_type c) override {
    if (sync() != 0) {
      return traits_type::eof();
    }
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
      *pptr() = traits_type::to_char_type(c);
      pbump(1);
    }
    return traits_type::not_eof(c);
  }

  int sync() override {
    const std::string_view pending(pbase(), static_cast<std::size_t>(pptr() - pbase()));
    // The pointers are reset before the write, while `pending` still refers to the bytes in the
    // array. Text whose write fails is therefore dropped and not sent again by the next flush.
    setp(m_buffer.data(), m_buffer.data() + m_buffer.size());
    return files::write_all(m_fd, pending) == 0 ? 0 : -1;
  }

 private:
  int m_fd;
  std::array<char, 4096> m_buffer{};
};

// The key prompts on the controlling terminal, opened by its own name:
// standard error may go to a log while the person at the terminal is asked.
class ControllingTerminalPrompter : public Prompter {
 public:
  // Takes ownership of `fd`. The members are built in the order they are declared, each on the one
  // before: the buffer on the descriptor, the stream on the buffer, the prompts on the stream.
  // Reordering the declarations would break that.
  ControllingTerminalPrompter(int fd, std::function<int()> width)
      : m_fd(fd),
        m_buffer(fd),
        m_out(&m_buffer),
        m_prompts(fd, m_out, ColorMode::none, std::move(width)) {}
  ~ControllingTerminalPrompter() override { ::close(m_fd); }
  // A copy would close the same descriptor a second time.
  ControllingTerminalPrompter(const ControllingTerminalPrompter&) = delete;
  ControllingTerminalPrompter& operator=(const ControllingTerminalPrompter&) = delete;

  std::optional<std::size_t> select(
      std::string_view message, const std::vector<std::string>& choices, const PromptStyle& style,
      std::optional<std::size_t> preselected = std::nullopt) override {
    return m_prompts.select(message, choices, style, preselected);
  }
  std::optional<std::string> text(std::string_view message, std::string_view default_value,
                                  const PromptStyle& style) override {
    return m_prompts.text(message, default_value, style);
  }
  std::optional<std::string> password(std::string_view message, const PromptStyle& style) override {
    return m_prompts.password(message, style);
  }
  bool input_ended() const override { return m_prompts.input_ended(); }

 private:
  int m_fd;
  DescriptorBuffer m_buffer;
  std::ostream m_out;
  TerminalPrompter m_prompts;
};

// Line prompts whose input is a terminal but whose output is not: a password
// is typed without being echoed.
class TerminalLinePrompter : public LinePrompter {
 public:
  using LinePrompter::LinePrompter;

  std::optional<std::string> password(std::string_view message, const PromptStyle& style) override {
    // The terminal keeps its line editing here, so the base class still reads a whole line. The
    // guard puts echo back once the line has been read.
    TerminalInputMode hidden(STDIN_FILENO, InputMode::hidden_line);
    return LinePrompter::password(message, style);
  }
};

}  // namespace

// Waits without a time limit. An empty result has two meanings, told apart by resumed(): true
// after a continue, when the prompt should be redrawn, and false when input ended or failed. The
// flag is cleared on each call so that an old continue is not reported twice.
std::optional<unsigned char> TerminalByteSource::next() {
  m_resumed = false;
  for (;;) {
    // Before the handlers are installed resume_fd() is -1, and poll() ignores a negative
    // descriptor, so only the terminal is watched then.
    std::array<pollfd, 2> inputs{{{m_fd, POLLIN, 0}, {resume_fd(), POLLIN, 0}}};
    if (::poll(inputs.data(), inputs.size(), -1) < 0) {
      // poll() is not restarted after a signal, even under SA_RESTART. After a stop and continue
      // it fails with EINTR, and the next round finds the byte that the handler put in the resume
      // pipe.
      if (errno == EINTR) {
        continue;
      }
      return std::nullopt;
    }
    // Looked at before the terminal, so the redraw comes ahead of a key typed meanwhile; that key
    // stays unread until the next call. take_resume() also drains the pipe, without which every
    // later poll() would return at once.
    if ((inputs[1].revents & POLLIN) != 0 && take_resume()) {
      m_resumed = true;
      return std::nullopt;
    }
    // Tests for any event, not just POLLIN: a hang-up or an error must reach the read below, which
    // then reports the end of input instead of looping here.
    if (inputs[0].revents == 0) {
      continue;
    }
    unsigned char byte = 0;
    const ssize_t count = ::read(m_fd, &byte, 1);
    if (count == 1) {
      return byte;
    }
    // A descriptor in non-blocking mode may have nothing to read after all; that leads back to
    // waiting and is not the end of input.
    if (count < 0 && (errno == EINTR || errno == EAGAIN)) {
      continue;
    }
    return std::nullopt;
  }
}

// Gives the next byte only if it arrives within the pause, and nothing on a timeout, an error or
// the end of input. The resume pipe is not watched here; a continue during this short wait is
// picked up by the following next().
std::optional<unsigned char> TerminalByteSource::next_pending() {
  pollfd input{m_fd, POLLIN, 0};
  int ready = 0;
  do {
    // A wait broken off by a signal starts again with the full pause.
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

// A timeout of 0 makes this a question that never blocks. A hang-up with nothing left to read does
// not count as ready.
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
    // The width is measured on the descriptor the prompts are drawn on, which need not be standard
    // output. `env` and `out_fd` are copied because the lambda is used after this function has
    // returned.
    return std::make_unique<TerminalPrompter>(STDIN_FILENO, out, mode, [env, out_fd] {
      return choose_width(terminal_columns(out_fd), env);
    });
  }
  if (input_is_terminal) {
    return std::make_unique<TerminalLinePrompter>(std::cin, out, mode);
  }
  return std::make_unique<LinePrompter>(std::cin, out, mode);
}

std::unique_ptr<Prompter> make_controlling_terminal_prompter(const EnvLookup& env) {
  // O_NOCTTY keeps the open from giving the process a controlling terminal, and O_CLOEXEC keeps
  // the descriptor out of programs it executes.
  const int fd = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    return nullptr;
  }
  // No prompter owns the descriptor yet, so it has to be closed here; from the construction below
  // on, the prompter's destructor does that.
  if (!is_terminal(fd)) {
    ::close(fd);
    return nullptr;
  }
  return std::make_unique<ControllingTerminalPrompter>(
      fd, [env, fd] { return choose_width(terminal_columns(fd), env); });
}

}  // namespace plivex::ui

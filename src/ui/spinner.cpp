// SPDX-License-Identifier: MIT
// The status spinner: a thread redraws one line until the step is done.
#include "ui/spinner.hpp"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <condition_variable>
#include <iostream>
#include <memory>
#include <mutex>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "ui/output_closed.hpp"
#include "ui/render.hpp"
#include "ui/terminal_restore.hpp"
#include "ui/terminal_text.hpp"

namespace plivex::ui {

namespace {

constexpr std::array<std::string_view, 10> k_frames = {"⠋", "⠙", "⠹", "⠸", "⠼",
                                                       "⠴", "⠦", "⠧", "⠇", "⠏"};
constexpr auto k_frame_interval = std::chrono::milliseconds(90);
constexpr std::string_view k_erase_line = "\r\x1b[2K";
constexpr std::string_view k_erase_to_end = "\x1b[K";

// The status on one line no wider than `width`, so that "\r" can reach its
// start again.
Text one_line(const Text& status, int width) {
  Text out;
  int used = 0;
  for (const auto& span : blank_tabs(status).spans) {
    std::string text = span.text;
    std::replace(text.begin(), text.end(), '\n', ' ');
    const std::string fitted = fit_width(text, width - used);
    out.append(fitted, span.styles);
    used += display_width(fitted);
    if (fitted.size() < text.size()) {
      break;
    }
  }
  return out;
}

// The descriptor behind a standard stream, for the signal handlers to clear
// the line on; -1 for any other stream (a string stream in tests).
int descriptor_of(const std::ostream* out) {
  if (out == &std::cout) {
    return STDOUT_FILENO;
  }
  return out == &std::cerr || out == &std::clog ? STDERR_FILENO : -1;
}

}  // namespace

struct Spinner::State {
  std::ostream* out = nullptr;
  int fd = -1;  // the descriptor behind `out`, if known
  const StyleSheet* styles = nullptr;
  ColorMode mode = ColorMode::none;
  int width = 80;
  std::vector<std::string> frames;  // each a whole redraw of the line
  std::string erase;
  int widest = 0;  // the widest line drawn so far
  bool hid_cursor = false;
  std::mutex mutex;
  std::condition_variable wake;
  bool stopping = false;
  std::thread thread;

  // Every frame of the spinner beside `status`, and what erases the widest
  // line drawn so far.
  void lay_out(const Text& status) {
    const Text line = one_line(status, std::max(width - 3, 1));
    const int line_width = 2 + display_width(line);
    widest = std::max(widest, line_width);
    // What a longer status left behind is erased (without escape codes,
    // overwritten with blanks).
    const std::string cover =
        mode == ColorMode::none ? std::string(static_cast<std::size_t>(widest - line_width), ' ')
                                : std::string(k_erase_to_end);
    frames.clear();
    // Built by appending: g++ 12 warns wrongly (-Wrestrict) about
    // "literal" + std::string at -O2.
    for (const auto frame : k_frames) {
      Text drawn = literal(frame, {"status.spinner"});
      drawn.append(" ").append(line);
      std::string text(1, '\r');
      text += render(drawn, *styles, mode);
      text += cover;
      frames.push_back(std::move(text));
    }
    if (mode == ColorMode::none) {
      erase.assign(1, '\r');
      erase.append(static_cast<std::size_t>(widest), ' ');
      erase += '\r';
    } else {
      erase = k_erase_line;
    }
    if (fd >= 0) {
      set_status_line(fd, mode == ColorMode::none ? widest : 0);
    }
  }

  // The first frame is drawn by the constructor, so the status shows at once.
  void run() {
    std::unique_lock lock(mutex);
    for (std::size_t i = 1;; i = (i + 1) % frames.size()) {
      if (wake.wait_for(lock, k_frame_interval, [this] { return stopping; })) {
        return;
      }
      *out << frames[i];
      out->flush();
    }
  }
};

Spinner::Spinner(const ConsoleOptions& options, const StyleSheet& styles, const Text& status) {
  if (!options.interactive || options.out == nullptr) {
    return;
  }
  auto state = std::make_unique<State>();
  state->out = options.out;
  state->fd = descriptor_of(options.out);
  state->styles = &styles;
  state->mode = options.color_mode;
  state->width = options.width ? options.width() : 80;
  state->lay_out(status);
  state->hid_cursor = state->mode != ColorMode::none;

  if (state->hid_cursor) {
    *state->out << k_hide_cursor;
    set_cursor_hidden(true);
  }
  *state->out << state->frames.front();
  try {
    flush_output(*state->out);
    state->thread = std::thread([s = state.get()] { s->run(); });
  } catch (...) {
    if (state->fd >= 0) {
      set_status_line(-1);
    }
    *state->out << state->erase;
    if (state->hid_cursor) {
      *state->out << k_show_cursor;
      set_cursor_hidden(false);
    }
    state->out->flush();
    throw;
  }
  m_state = std::move(state);
}

void Spinner::set_status(const Text& status) {
  if (m_state) {
    const std::lock_guard lock(m_state->mutex);
    m_state->lay_out(status);
    // Shown at once rather than at the next turn of the spinner.
    *m_state->out << m_state->frames.front();
    m_state->out->flush();
  }
}

Spinner::~Spinner() {
  if (!m_state) {
    return;
  }
  {
    const std::lock_guard lock(m_state->mutex);
    m_state->stopping = true;
  }
  m_state->wake.notify_all();
  m_state->thread.join();
  if (m_state->fd >= 0) {
    set_status_line(-1);
  }
  *m_state->out << m_state->erase;
  if (m_state->hid_cursor) {
    *m_state->out << k_show_cursor;
    set_cursor_hidden(false);
  }
  m_state->out->flush();
}

}  // namespace plivex::ui

// SPDX-License-Identifier: MIT
#include "ui/terminal_options.hpp"

#include <sys/ioctl.h>
#include <unistd.h>

#include <iostream>

namespace plivex::ui {
namespace {

constexpr int k_default_width = 80;
constexpr int k_max_width = 10000;

// Only digits are accepted, so a sign, a blank or a unit rejects the whole value. The limit of
// five characters keeps the sum at 99999 or below, so it cannot overflow an int before the range
// check: "00080" gives 80, while "10001" passes the length test and fails the range.
std::optional<int> parse_columns(const std::string& text) {
  if (text.empty() || text.size() > 5) {
    return std::nullopt;
  }
  int value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') {
      return std::nullopt;
    }
    value = value * 10 + (c - '0');
  }
  if (value <= 0 || value > k_max_width) {
    return std::nullopt;
  }
  return value;
}

}  // namespace

ColorMode choose_color_mode(const EnvLookup& env, bool is_terminal) {
  auto no_color = env("NO_COLOR");
  auto term = env("TERM");
  if (!is_terminal || (no_color && !no_color->empty()) || (term && *term == "dumb")) {
    return ColorMode::none;
  }
  // COLORTERM is asked before TERM and outranks it: with COLORTERM "truecolor" and TERM
  // "xterm-256color" the result is truecolor. An unset TERM falls through to standard.
  auto colorterm = env("COLORTERM");
  if (colorterm && (*colorterm == "truecolor" || *colorterm == "24bit")) {
    return ColorMode::truecolor;
  }
  if (term && term->find("256color") != std::string::npos) {
    return ColorMode::extended;
  }
  return ColorMode::standard;
}

int choose_width(std::optional<int> terminal_columns, const EnvLookup& env) {
  if (terminal_columns && *terminal_columns > 0) {
    return *terminal_columns;
  }
  if (auto columns = env("COLUMNS")) {
    // A COLUMNS that does not parse, such as "0" or "wide", counts as unset and leads to the
    // default.
    if (auto parsed = parse_columns(*columns)) {
      return *parsed;
    }
  }
  return k_default_width;
}

std::optional<int> terminal_columns(int fd) {
  winsize size{};
  // A terminal whose size was never set answers with 0 columns; that is reported as unknown so
  // that choose_width() goes on to COLUMNS.
  if (ioctl(fd, TIOCGWINSZ, &size) != 0 || size.ws_col == 0) {
    return std::nullopt;
  }
  return static_cast<int>(size.ws_col);
}

bool is_terminal(int fd) { return ::isatty(fd) == 1; }

StandardStreams detect_standard_streams() {
  return StandardStreams{is_terminal(STDIN_FILENO), is_terminal(STDOUT_FILENO),
                         is_terminal(STDERR_FILENO)};
}

ConsoleOptions detect_console_options(const EnvLookup& env, const StandardStreams& streams) {
  ConsoleOptions options;
  options.out = &std::cout;
  options.interactive = streams.output_is_terminal;
  options.typing_fd = streams.input_is_terminal ? STDIN_FILENO : -1;
  options.color_mode = choose_color_mode(env, streams.output_is_terminal);
  // The size is asked at each call, so a resized window is noticed. The lambda holds its own copy
  // of `env`, because it outlives the reference passed in.
  options.width = [env] { return choose_width(terminal_columns(STDOUT_FILENO), env); };
  options.utf8 = locale_is_utf8(env);
  return options;
}

ConsoleOptions error_console_options(const EnvLookup& env, const StandardStreams& streams) {
  ConsoleOptions options;
  options.out = &std::cerr;
  options.interactive = streams.error_is_terminal;
  options.typing_fd = streams.input_is_terminal ? STDIN_FILENO : -1;
  // Measures standard error's own descriptor, since standard output may be redirected elsewhere.
  options.width = [env] { return choose_width(terminal_columns(STDERR_FILENO), env); };
  options.utf8 = locale_is_utf8(env);
  return options;
}

bool locale_is_utf8(const EnvLookup& env) {
  for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const auto value = env(name);
    // An empty variable is passed over like an unset one, but the first non-empty one decides
    // alone: LC_ALL "C" with LANG "en_US.UTF-8" gives false.
    if (!value || value->empty()) {
      continue;
    }
    std::string lower;
    for (const char c : *value) {
      // Lowercased by hand for ASCII letters only, so the answer does not depend on the process's
      // own locale.
      lower += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return lower.find("utf-8") != std::string::npos || lower.find("utf8") != std::string::npos;
  }
  return false;
}

}  // namespace plivex::ui

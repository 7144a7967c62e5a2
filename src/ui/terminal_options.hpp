// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "ui/console_options.hpp"

namespace plivex::ui {

// Looks up an environment variable; std::nullopt when unset. main builds it
// once from the process environment; tests pass a map.
using EnvLookup = std::function<std::optional<std::string>(const std::string&)>;

// What the real terminal is: whether stdin and stdout are terminals, its
// width and its colour depth (terminal_prompter.hpp and terminal_restore.hpp
// hold the rest of what touches it).
//
// Which of the standard streams are terminals, asked once at start-up.
struct StandardStreams {
  bool input_is_terminal = false;
  bool output_is_terminal = false;
  bool error_is_terminal = false;
};

StandardStreams detect_standard_streams();

// Console options for standard output: colours by COLORTERM/TERM (none when
// stdout is not a terminal or NO_COLOR is set and non-empty), width by
// TIOCGWINSZ, then COLUMNS, then 80.
ConsoleOptions detect_console_options(const EnvLookup& env, const StandardStreams& streams);

// Console options for standard error, where a command's messages and spinner
// go: never in colour, animated only on a terminal.
ConsoleOptions error_console_options(const EnvLookup& env, const StandardStreams& streams);

// Whether the locale the environment names is UTF-8: the first of LC_ALL,
// LC_CTYPE and LANG that is set and not empty names a UTF-8 codeset
// ("en_US.UTF-8", "C.utf8"). None set is the C locale, which is not.
bool locale_is_utf8(const EnvLookup& env);

// Whether the open descriptor is a terminal, whatever name it was opened by.
bool is_terminal(int fd);

// The colour depth for an output: none when it is not a terminal, NO_COLOR
// is set and non-empty, or TERM is "dumb"; truecolor by COLORTERM
// ("truecolor", "24bit"); extended when TERM names a 256-colour terminal;
// standard otherwise.
ColorMode choose_color_mode(const EnvLookup& env, bool is_terminal);

// The width to lay out for: the terminal's own when known, then a positive
// COLUMNS, then 80.
int choose_width(std::optional<int> terminal_columns, const EnvLookup& env);

// The columns of the terminal on `fd`, as the kernel reports them.
std::optional<int> terminal_columns(int fd);

}  // namespace plivex::ui

// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "ui/console.hpp"
#include "ui/prompter.hpp"

namespace plivex::ui {

// Looks up an environment variable; std::nullopt when unset. main builds it
// once from the process environment; tests pass a map.
using EnvLookup = std::function<std::optional<std::string>(const std::string&)>;

// Everything about the real terminal in one place: whether stdin and stdout
// are terminals, its width, its colour depth, raw mode for the prompts, and
// restoring it on every way out.
//
// Console options for standard output: colours by COLORTERM/TERM (none when
// stdout is not a terminal or NO_COLOR is set and non-empty), width by
// TIOCGWINSZ, then COLUMNS, then 80.
ConsoleOptions detect_console_options(const EnvLookup& env);

// The prompts for standard input and output: key-driven prompts on a
// terminal, plain line reading otherwise.
std::unique_ptr<Prompter> make_prompter(const EnvLookup& env);

// Installs, once, handlers that restore the terminal (its modes and a visible
// cursor) and remove registered temporary files (files::TemporaryFileGuard)
// when the process is ended by SIGINT, SIGTERM, SIGHUP or SIGQUIT, and then
// end it with the conventional status; that restore the terminal for as long as SIGTSTP stops the process
// and put the prompt's modes and hidden cursor back when it is continued; and
// that ignore SIGPIPE, so a closed output is an error the writers report.
void install_terminal_restore();

// Records whether the cursor is currently hidden, so a restore shows it.
void set_cursor_hidden(bool hidden);

}  // namespace plivex::ui

// SPDX-License-Identifier: MIT
#pragma once

#include <optional>

#include "ui/console.hpp"
#include "ui/terminal.hpp"

namespace plivex::ui {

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

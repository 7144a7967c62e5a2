// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace plivex::app {

// The shell completions of plivex, made from the tables of actions, options,
// period presets, formats and groupings, so that they offer exactly what the
// command line takes: its commands, each command's options, and after an
// option the values it takes (words, the day words, or file names).

// The bash completion (bash-completion loads it as completions/plivex).
std::string bash_completion();

// The zsh completion (_plivex, on $fpath).
std::string zsh_completion();

// The fish completion (plivex.fish).
std::string fish_completion();

}  // namespace plivex::app

// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

#include "app/environment.hpp"

namespace plivex::app {

// The whole program, given the arguments after its name: a command when
// there are any (see parse_command_line), else the dialogue (loads .env, the
// configuration and the theme, then runs the sign-in screen and, once signed
// in, the menu). Returns the process's exit status: 1 as well when the output
// could no longer be written.
int run(const std::vector<std::string>& arguments, Environment environment);

}  // namespace plivex::app

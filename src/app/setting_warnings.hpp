// SPDX-License-Identifier: MIT
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/command_line.hpp"
#include "app/period_contract.hpp"
#include "config/config.hpp"

namespace plivex::app {

class Shell;

// The dialogue's warning line for a file or setting that is not used, and why.
void print_ignored(Shell& shell, const std::string& what, const std::string& why);

// Every ignored setting, one dialogue line each, naming its key and file.
void print_ignored_settings(Shell& shell);

// A command's warning lines on standard error: the ignored settings that
// `command` (its word) reads, less those whose keys are `given` by options.
void say_ignored_settings(const config::Config& settings, std::string_view command,
                          std::span<const std::string_view> given = {});

// The keys of the settings that the command's options give instead.
std::vector<std::string_view> keys_given_by(const CommandLine& command);

// Every ignored setting, one line each on standard error.
void say_all_ignored_settings(const config::Config& settings);

// The line saying that days_off_calendar was left out, and why, when it was:
// in the dialogue, and for a command.
void print_calendar_problem(Shell& shell, const PeriodContract& contract);
void say_calendar_problem(const config::Config& settings, const PeriodContract& contract);

}  // namespace plivex::app

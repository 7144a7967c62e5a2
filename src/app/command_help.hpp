// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace plivex::app {

struct Action;

// The columns --help's lines take at most.
inline constexpr std::size_t k_help_width = 78;

// The words of a list as a sentence lists them: "a", "a or b", "a, b or c".
std::string listed_with_or(const std::vector<std::string>& words);

// The text after --help's option lists: for plivex itself, the periods, each
// command's own section and the environment and exit statuses; for a
// command, the periods when it takes one, its own section, the environment
// (but for help) and its own exit statuses.
std::string help_footer(const Action* command);

// --format's help for `command`: its formats' words, the default's with what
// it is ("table (with bars, the default), csv, json or xlsx").
std::string format_help(const Action& command);

// -o's help for `command`.
std::string output_help(const Action& command);

// --by's help: the groupings' words.
std::string grouping_help();

// The words of the presets, in the table's order.
std::vector<std::string> period_names();

// The words of the formats `command` writes, in its order.
std::vector<std::string> format_names(const Action& command);

// The words of the groupings, in the table's order.
std::vector<std::string> grouping_names();

// The codes of the countries whose public holidays plivex knows: "DK, SE, ...".
std::string country_codes();

// The words of the commands, in the table's order.
std::vector<std::string> command_names();

// The commands that take a period, in the table's order.
std::vector<std::string> commands_taking_a_period();

}  // namespace plivex::app

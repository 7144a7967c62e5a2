// SPDX-License-Identifier: MIT
#pragma once

#include <memory>

namespace CLI {
class Formatter;
}

namespace plivex::app {

// How --help lays out its lists: an option as "--format FORMAT" (how options
// go together is said in the footer, not on every line), a command by its
// word, each with its description in a column beside it, every line within
// k_help_width columns: a long list of an option's words breaks after a
// comma, lined up, and descriptions wrap in their column.
std::shared_ptr<CLI::Formatter> help_formatter();

}  // namespace plivex::app

// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>

namespace plivex::app {

class Shell;

// The word PLIVEX in large letters: an empty line, then six rows of equal
// width, each ended by a line break. Plain text, never read as markup.
extern const std::string_view BANNER_ART;

// The separator line under and between the header lines.
inline constexpr std::string_view SEPARATOR_LINE =
    "[dim]-------------------------------------------[/dim]";

// Prints the header in the active theme: the banner panel (retro theme only),
// the header line, the welcome line between separators, and an empty line.
// On a terminal narrower than the banner panel the panel is left out, and
// narrower than a separator the separators too.
void print_header(Shell& shell);

}  // namespace plivex::app

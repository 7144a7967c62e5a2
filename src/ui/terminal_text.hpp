// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace plivex::ui {

// The text with every character that could steer the terminal (C0 controls
// other than line feed and tab, DEL, C1 controls, bidirectional embeddings,
// overrides and isolates) and every invalid UTF-8 sequence replaced by
// U+FFFD, so outside text can never move the cursor, retitle the window,
// clear the screen or reorder what is shown.
std::string terminal_safe(std::string_view text);

// terminal_safe() for text whose lines end in CR LF (CSV): a carriage
// return directly before a line feed stays.
std::string terminal_safe_crlf(std::string_view text);

// terminal_safe() for text that must stay one line of known width (a
// message, a prompt's line): a line feed or tab shows as U+FFFD too.
std::string terminal_safe_line(std::string_view text);

// Whether the bytes are valid UTF-8 text.
bool is_utf8(std::string_view text);

// The columns a line takes on screen: wide (CJK, emoji) characters count 2,
// combining marks 0, and what terminal_safe() replaces (a tab included) 1.
int display_width(std::string_view text);

// The longest start of the line that takes at most `width` columns.
std::string fit_width(std::string_view line, int width);

// Splits one line at blanks into lines of at most `width` columns; a word
// wider than that is cut where it overflows. Always at least one line.
std::vector<std::string> wrap_words(std::string_view line, int width);

}  // namespace plivex::ui

// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plivex::app {

// The candidate a mistyped word was most likely meant to be: the nearest by
// edit distance (insertions, deletions, substitutions and swaps of two
// neighbours; a letter's case counts for nothing), when it is at most two
// edits away and fewer than half the word's length; the first of equals.
// std::nullopt when none is that near.
std::optional<std::string> closest_word(std::string_view typed,
                                        const std::vector<std::string>& candidates);

}  // namespace plivex::app

// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace plivex::calendar {

// Writes `value` as `width` zero-padded digits into `text` at `at`, which
// has room for them. Written by hand: a summary makes a label per bucket.
void put_digits(std::string& text, std::size_t at, std::size_t width, unsigned value);

// The number that `text` spells with decimal digits alone (at most nine);
// std::nullopt for an empty text or any other character.
std::optional<unsigned> read_digits(std::string_view text);

}  // namespace plivex::calendar

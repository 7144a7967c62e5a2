// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plivex::fuzz {

// Reads CSV as the export writes it: rows end with CR LF, fields are split at
// commas, a quoted field may hold anything with its quotes doubled. Gives
// std::nullopt for text that breaks those rules (a lone CR or LF outside
// quotes, a quote inside an unquoted field, an unterminated quote, a last
// row without its CR LF).
std::optional<std::vector<std::vector<std::string>>> read_csv(std::string_view text);

}  // namespace plivex::fuzz

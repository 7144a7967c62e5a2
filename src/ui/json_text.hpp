// SPDX-License-Identifier: MIT
#pragma once

#include <nlohmann/json_fwd.hpp>

#include "ui/text.hpp"

namespace plivex::ui {

// The document as pretty JSON text: two blanks of indent a level, members in
// their order, non-ASCII characters as they are (invalid UTF-8 as U+FFFD),
// keys, strings, numbers, booleans and null in the styles "json.key",
// "json.str", "json.number", "json.bool" and "json.null". The profile's one
// printer, in the dialogue and (without colour) on the command line. Walked
// by hand because each token needs its style, which dump() cannot give;
// each scalar is still written by dump(), so the bytes are dump(2)'s.
Text json_text(const nlohmann::ordered_json& document);

}  // namespace plivex::ui

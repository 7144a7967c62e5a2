// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "workdays/work_days.hpp"

namespace plivex::report {

// A day's description as text: a JSON text as it is, any other JSON value as
// its compact JSON text.
std::string description_text(const nlohmann::ordered_json& text);
std::string description_text(const workdays::Description& text);

// Capitals by the full Unicode upper-case mapping, independent of the locale
// ("straße" gives "STRASSE"); bytes that are not valid UTF-8 become U+FFFD.
std::string upper_case(std::string_view text);

}  // namespace plivex::report

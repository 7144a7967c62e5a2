// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <string_view>

#include <nlohmann/json.hpp>

namespace plivex::service {

// Deepest nesting of arrays and objects accepted in a response body: far more
// than any record or profile of the service, and little enough that copying
// or printing a value cannot exhaust the stack.
inline constexpr std::size_t k_max_json_depth = 64;

// Whether the arrays and objects of `text`, read as JSON, nest deeper than
// `limit`; brackets inside strings do not count.
bool nests_deeper_than(std::string_view text, std::size_t limit);

// A response body as JSON; discarded (is_discarded()) when it is not JSON or
// nests deeper than k_max_json_depth.
nlohmann::ordered_json parse_json_body(std::string_view body);

}  // namespace plivex::service

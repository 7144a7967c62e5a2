// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <functional>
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

// Bodies up to this size are parsed whole before their elements are handed
// over: parsed JSON takes at most about 20 times its text, and one pass costs
// half of checking a body and then parsing it.
inline constexpr std::size_t k_whole_parse_limit = 4 * 1024 * 1024;

// Hands the elements of a JSON array body to `take` one at a time, in order.
// A body longer than `whole_parse_limit` is checked in full first and then
// parsed element by element, each handed over as soon as it is parsed, so
// that a long array never stands in memory whole. When parse_json_body would
// not give an array, hands over nothing and returns false.
bool for_each_array_element(std::string_view body,
                            const std::function<void(nlohmann::ordered_json&&)>& take,
                            std::size_t whole_parse_limit = k_whole_parse_limit);

}  // namespace plivex::service

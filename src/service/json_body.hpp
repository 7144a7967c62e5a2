// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <functional>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace plivex::service {

// Deepest nesting of arrays and objects accepted in a response body: far more
// than any record or profile of the service, and little enough that copying
// or printing a value cannot exhaust the stack.
inline constexpr std::size_t k_max_json_depth = 64;

// Most members accepted in one object: a shift record has a few dozen, and
// the parser inserts a member of an ordered object in time linear in the
// members before it, so a wide object costs the square of its width.
inline constexpr std::size_t k_max_object_members = 4096;

// Most elements accepted in one array: a shift answer holds a few hundred
// records per window and the period request a few per day, while a long array
// of small values costs many times its text once parsed (a 47 MiB sign-in
// answer of zeros took gigabytes).
inline constexpr std::size_t k_max_array_elements = 100'000;

// The shape a body may have.
struct JsonLimits {
  std::size_t depth = k_max_json_depth;
  std::size_t members = k_max_object_members;    // of one object
  std::size_t elements = k_max_array_elements;  // of one array
};

// Whether the arrays and objects of `text`, read as JSON, nest deeper than
// limits.depth, an object has more than limits.members members or an array
// more than limits.elements elements; brackets, colons and commas inside
// strings do not count. One pass, no allocation.
bool exceeds_json_limits(std::string_view text, const JsonLimits& limits);

// A response body as JSON; discarded (is_discarded()) when it is not JSON or
// exceeds the default JsonLimits.
nlohmann::ordered_json parse_json_body(std::string_view body);

// Hands the elements of a JSON array body to `take` in order, each as soon as
// it is parsed, so that a long array never stands in memory whole. True when
// parse_json_body would give an array. A body that does not open an array or
// exceeds the limits hands over nothing; one found faulty further on (cut short,
// say) has handed over what came before the fault, which the caller must
// drop.
bool for_each_array_element(std::string_view body,
                            const std::function<void(nlohmann::ordered_json&&)>& take);

}  // namespace plivex::service

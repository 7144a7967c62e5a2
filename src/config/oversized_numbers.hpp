// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace plivex::config {

// The numbers of a JSON text that are beyond a double's range ("1e309"),
// set aside: the JSON parser refuses a whole document for one of them.
struct OversizedNumbers {
  std::string text;  // the text with each of them written as 0
  // Each one's place among the text's numbers (0 for the first), and its
  // digits as written, in the order of the text.
  std::vector<std::pair<std::size_t, std::string>> numbers;
};

// Finds the numbers of `text` outside strings that are valid JSON numbers
// but overflow a double, and writes each as 0 so that the text parses.
OversizedNumbers set_oversized_numbers_aside(std::string_view text);

// When the text's number at `place` (counted in the order the parser meets
// values) was set aside, makes `parsed` a JSON binary value holding its
// digits, which nothing else can be.
void put_back_oversized(const OversizedNumbers& oversized, std::size_t place,
                        nlohmann::ordered_json& parsed);

}  // namespace plivex::config

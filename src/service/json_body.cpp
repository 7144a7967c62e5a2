// SPDX-License-Identifier: MIT
#include "service/json_body.hpp"

namespace plivex::service {

bool nests_deeper_than(std::string_view text, std::size_t limit) {
  std::size_t depth = 0;
  bool in_string = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (in_string) {
      if (c == '\\') {
        ++i;  // the escaped character cannot end the string
      } else if (c == '"') {
        in_string = false;
      }
      continue;
    }
    if (c == '"') {
      in_string = true;
    } else if (c == '[' || c == '{') {
      if (++depth > limit) {
        return true;
      }
    } else if ((c == ']' || c == '}') && depth > 0) {
      --depth;
    }
  }
  return false;
}

nlohmann::ordered_json parse_json_body(std::string_view body) {
  // The parser itself copes with any depth, but builds every level first:
  // 64 MiB of "[" would cost gigabytes, and the value could not be printed.
  if (nests_deeper_than(body, k_max_json_depth)) {
    return nlohmann::ordered_json(nlohmann::ordered_json::value_t::discarded);
  }
  return nlohmann::ordered_json::parse(body, nullptr, false);
}

}  // namespace plivex::service

// SPDX-License-Identifier: MIT
#include "service/json_body.hpp"

#include <utility>

namespace plivex::service {
namespace {

using Json = nlohmann::ordered_json;

// Whether the JSON text's top-level value opens with "[": the parser skips a
// byte order mark and blanks before it.
bool opens_array(std::string_view text) {
  constexpr std::string_view k_byte_order_mark = "\xEF\xBB\xBF";
  if (text.substr(0, k_byte_order_mark.size()) == k_byte_order_mark) {
    text.remove_prefix(k_byte_order_mark.size());
  }
  const auto first = text.find_first_not_of(" \t\n\r");
  return first != std::string_view::npos && text[first] == '[';
}

}  // namespace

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

bool for_each_array_element(std::string_view body, const std::function<void(Json&&)>& take) {
  if (!opens_array(body) || nests_deeper_than(body, k_max_json_depth)) {
    return false;
  }
  // Depth 1 is an element of the top-level array; taking it out of the parse
  // and dropping it there leaves the array empty.
  const Json emptied = Json::parse(
      body,
      [&take](int depth, Json::parse_event_t event, Json& parsed) {
        const bool element_done = event == Json::parse_event_t::object_end ||
                                  event == Json::parse_event_t::array_end ||
                                  event == Json::parse_event_t::value;
        if (depth != 1 || !element_done) {
          return true;
        }
        take(std::move(parsed));
        return false;
      },
      false);
  return !emptied.is_discarded();
}

}  // namespace plivex::service

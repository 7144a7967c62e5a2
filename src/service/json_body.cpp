// SPDX-License-Identifier: MIT
#include "service/json_body.hpp"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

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

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Reads JSON text with every run of blanks outside strings shortened to one
// blank, which the parser takes the same way. The parser keeps each character
// it skips until the next string, number or literal, so a body padded with
// megabytes of blanks would otherwise cost as much again while it is parsed.
class BlankRunsShortened {
 public:
  using iterator_category = std::forward_iterator_tag;
  using value_type = char;
  using difference_type = std::ptrdiff_t;
  using pointer = const char*;
  using reference = const char&;

  BlankRunsShortened(const char* at, const char* end) : m_at(at), m_end(end) {}

  reference operator*() const { return *m_at; }
  bool operator==(const BlankRunsShortened& other) const { return m_at == other.m_at; }
  bool operator!=(const BlankRunsShortened& other) const { return m_at != other.m_at; }

  BlankRunsShortened& operator++() {
    const char c = *m_at++;
    if (m_in_string) {
      if (m_escaped) {
        m_escaped = false;
      } else if (c == '\\') {
        m_escaped = true;
      } else if (c == '"') {
        m_in_string = false;
      }
    } else if (c == '"') {
      m_in_string = true;
    } else if (is_blank(c)) {
      while (m_at != m_end && is_blank(*m_at)) {
        ++m_at;
      }
    }
    return *this;
  }
  BlankRunsShortened operator++(int) {
    BlankRunsShortened before = *this;
    ++*this;
    return before;
  }

 private:
  const char* m_at;
  const char* m_end;
  bool m_in_string = false;
  bool m_escaped = false;
};

template <typename Callback>
Json parse_shortened(std::string_view text, Callback&& callback) {
  const char* end = text.data() + text.size();
  return Json::parse(BlankRunsShortened(text.data(), end), BlankRunsShortened(end, end),
                     std::forward<Callback>(callback), false);
}

}  // namespace

bool exceeds_json_limits(std::string_view text, const JsonLimits& limits) {
  // Per open container: members are counted by the colon that ends each
  // name, elements by the comma before each but the first.
  struct Open {
    bool object;
    std::size_t count;
  };
  std::vector<Open> open;
  open.reserve(std::min(limits.depth, std::size_t{256}) + 1);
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
    switch (c) {
      case '\0':
        return false;  // where the parser, too, takes the text to end
      case '"':
        in_string = true;
        break;
      case '[':
      case '{':
        if (open.size() == limits.depth) {
          return true;
        }
        open.push_back({c == '{', 0});
        break;
      case ']':
      case '}':
        if (!open.empty()) {
          open.pop_back();
        }
        break;
      case ':':
        if (!open.empty() && open.back().object && ++open.back().count > limits.members) {
          return true;
        }
        break;
      case ',':
        if (!open.empty() && !open.back().object && ++open.back().count >= limits.elements) {
          return true;
        }
        break;
      default:
        break;
    }
  }
  return false;
}

nlohmann::ordered_json parse_json_body(std::string_view body) {
  // The parser itself copes with any depth, but builds every level first:
  // 64 MiB of "[" would cost gigabytes, and the value could not be printed;
  // a long array of zeros costs sixteen times its text.
  if (exceeds_json_limits(body, JsonLimits{})) {
    return nlohmann::ordered_json(nlohmann::ordered_json::value_t::discarded);
  }
  return parse_shortened(body, nullptr);
}

bool for_each_array_element(std::string_view body, const std::function<void(Json&&)>& take) {
  if (!opens_array(body) || exceeds_json_limits(body, JsonLimits{})) {
    return false;
  }
  // Depth 1 is an element of the top-level array; taking it out of the parse
  // and dropping it there leaves the array empty.
  const Json emptied =
      parse_shortened(body, [&take](int depth, Json::parse_event_t event, Json& parsed) {
        const bool element_done = event == Json::parse_event_t::object_end ||
                                  event == Json::parse_event_t::array_end ||
                                  event == Json::parse_event_t::value;
        if (depth != 1 || !element_done) {
          return true;
        }
        take(std::move(parsed));
        return false;
      });
  return !emptied.is_discarded();
}

}  // namespace plivex::service

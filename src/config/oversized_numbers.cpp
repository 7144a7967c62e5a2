// SPDX-License-Identifier: MIT
#include "config/oversized_numbers.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include <nlohmann/json.hpp>

namespace plivex::config {
namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

bool in_number(char c) {
  return is_digit(c) || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E';
}

// Skips the digits from `at`; whether there was at least one.
bool skip_digits(std::string_view token, std::size_t& at) {
  const std::size_t start = at;
  while (at < token.size() && is_digit(token[at])) {
    ++at;
  }
  return at > start;
}

// Whether `token` is a number as JSON writes it: -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?
bool is_json_number(std::string_view token) {
  std::size_t at = token.starts_with('-') ? 1 : 0;
  if (at < token.size() && token[at] == '0') {
    ++at;
  } else if (!skip_digits(token, at)) {
    return false;
  }
  if (at < token.size() && token[at] == '.' && !skip_digits(token, ++at)) {
    return false;
  }
  if (at < token.size() && (token[at] == 'e' || token[at] == 'E')) {
    ++at;
    if (at < token.size() && (token[at] == '+' || token[at] == '-')) {
      ++at;
    }
    if (!skip_digits(token, at)) {
      return false;
    }
  }
  return at == token.size();
}

// The index just past the string that opens at `at` (its closing quote
// included), or the text's end when it is not closed.
std::size_t past_string(std::string_view text, std::size_t at) {
  for (++at; at < text.size(); ++at) {
    if (text[at] == '\\') {
      ++at;
    } else if (text[at] == '"') {
      return at + 1;
    }
  }
  return text.size();
}

}  // namespace

OversizedNumbers set_oversized_numbers_aside(std::string_view text) {
  OversizedNumbers oversized;
  oversized.text.reserve(text.size());
  std::size_t place = 0;
  for (std::size_t at = 0; at < text.size();) {
    if (text[at] == '"') {
      const std::size_t end = past_string(text, at);
      oversized.text.append(text.substr(at, end - at));
      at = end;
    } else if (text[at] == '-' || is_digit(text[at])) {
      std::size_t end = at;
      while (end < text.size() && in_number(text[end])) {
        ++end;
      }
      const std::string token(text.substr(at, end - at));
      // The parser reads every number that is no exact integer as a double.
      if (is_json_number(token) && !std::isfinite(std::strtod(token.c_str(), nullptr))) {
        oversized.numbers.emplace_back(place, token);
        oversized.text += '0';
      } else {
        oversized.text += token;
      }
      ++place;
      at = end;
    } else {
      oversized.text += text[at++];
    }
  }
  return oversized;
}

void put_back_oversized(const OversizedNumbers& oversized, std::size_t place,
                        nlohmann::ordered_json& parsed) {
  const auto found = std::lower_bound(
      oversized.numbers.begin(), oversized.numbers.end(), place,
      [](const std::pair<std::size_t, std::string>& number, std::size_t wanted) {
        return number.first < wanted;
      });
  if (found != oversized.numbers.end() && found->first == place) {
    parsed = nlohmann::ordered_json::binary(
        nlohmann::ordered_json::binary_t::container_type(found->second.begin(),
                                                         found->second.end()));
  }
}

}  // namespace plivex::config

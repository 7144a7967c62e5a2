// SPDX-License-Identifier: MIT
#include "service/url_encode.hpp"

#include <gtest/gtest.h>

namespace plivex::service {
namespace {

// Compares url_encode's whole output, so the hex digits must be upper case.
TEST(UrlEncode, KeepsOnlyUnreservedCharacters) {
  struct Case {
    std::string input;
    std::string want;
  };
  // The explicit length 4 keeps the leading NUL, which would otherwise end the string at once.
  const Case cases[] = {
      {"", ""},         {"AZaz09-._~", "AZaz09-._~"},
      {"a b", "a%20b"}, {"+/=?&#%", "%2B%2F%3D%3F%26%23%25"},
      {"æ", "%C3%A6"},  {std::string("\0\n\x7f\xff", 4), "%00%0A%7F%FF"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(url_encode(c.input), c.want) << c.input;
  }
}

}  // namespace
}  // namespace plivex::service

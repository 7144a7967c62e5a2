// SPDX-License-Identifier: MIT
#include "report/description.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace plivex::report {
namespace {

// Checks how a day's description becomes text and how text is put in upper case. A JSON string
// comes out bare, without quotes; other values are dumped compactly, with members in their given
// order, non-ASCII characters unescaped and 2.0 keeping its fraction.
TEST(DescriptionText, TextAsItIsOtherValuesAsCompactJson) {
  using Json = nlohmann::ordered_json;
  EXPECT_EQ(description_text(Json("Caf\u00e9 [bold]")), "Caf\u00e9 [bold]");
  EXPECT_EQ(description_text(Json::parse(R"({"b": [1, 2.0], "a": "\u00e9"})")),
            "{\"b\":[1,2.0],\"a\":\"\u00e9\"}");
  EXPECT_EQ(description_text(Json(7)), "7");
  EXPECT_EQ(description_text(Json(nullptr)), "null");
  // A day's description reads the same way.
  EXPECT_EQ(description_text(workdays::Description("WORKED")), "WORKED");
  EXPECT_EQ(description_text(workdays::Description(Json::array({1, "a"}))), "[1,\"a\"]");
}

TEST(UpperCase, UsesTheFullUnicodeMapping) {
  struct Case {
    const char* text;
    const char* want;
  };
  // One character may become several: the sharp s turns into SS and the fi ligature into FI. An
  // invalid byte becomes U+FFFD, and the text after it is still converted.
  const Case cases[] = {
      {"stra\u00dfe", "STRASSE"},
      {"tr\u00e6ning", "TR\u00c6NING"},
      {"\ufb01le", "FILE"},
      {"istanbul", "ISTANBUL"},  // no Turkish dotted I, whatever the locale
      {"WORKED", "WORKED"},
      {"[bold]x[/x]", "[BOLD]X[/X]"},
      {"bad \xff byte", "BAD \ufffd BYTE"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(upper_case(c.text), c.want) << c.text;
  }
}

}  // namespace
}  // namespace plivex::report

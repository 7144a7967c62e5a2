// SPDX-License-Identifier: MIT
#include "ui/json_text.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "ui/render.hpp"

namespace plivex::ui {
namespace {

using nlohmann::ordered_json;

// Checks how a JSON document becomes styled text: its layout, the style given to each token, and
// what is left of bytes a terminal should not get. The layout must equal the library's own dump
// with an indent of two and non-ASCII characters kept.
TEST(JsonText, PrettyInOrderWithNonAsciiKept) {
  const auto document = ordered_json::parse(R"({"zeta": 1, "Name": "Zoë 日本", "a": [true, null, 2.5, -3],
      "empty": {}, "none": [], "nested": {"k": "tab\there\u0001"}})");
  EXPECT_EQ(json_text(document).plain(),
            "{\n"
            "  \"zeta\": 1,\n"
            "  \"Name\": \"Zoë 日本\",\n"
            "  \"a\": [\n"
            "    true,\n"
            "    null,\n"
            "    2.5,\n"
            "    -3\n"
            "  ],\n"
            "  \"empty\": {},\n"
            "  \"none\": [],\n"
            "  \"nested\": {\n"
            "    \"k\": \"tab\\there\\u0001\"\n"
            "  }\n"
            "}");
  EXPECT_EQ(json_text(document).plain(), document.dump(2, ' ', false));
}

TEST(JsonText, StylesEachKindOfToken) {
  const auto document = ordered_json::parse(R"({"k": ["s", 1, false, null]})");
  // Punctuation and the white space around it share one unstyled span, so a comma, line break and
  // indent come as a single piece between values.
  const std::vector<Span> want = {
      {"{\n  ", {}}, {"\"k\"", {"json.key"}}, {": [\n    ", {}}, {"\"s\"", {"json.str"}},
      {",\n    ", {}}, {"1", {"json.number"}}, {",\n    ", {}}, {"false", {"json.bool"}},
      {",\n    ", {}}, {"null", {"json.null"}}, {"\n  ]\n}", {}},
  };
  EXPECT_EQ(json_text(document).spans, want);
}

TEST(JsonText, InvalidUtf8AndControlsNeverReachTheTerminal) {
  const ordered_json document = {{"bad", std::string("x\xff\x7fy")}};
  // 0xff is not valid UTF-8 and 0x7f is a control character; each is replaced by one U+FFFD.
  EXPECT_EQ(render(json_text(document), {}, ColorMode::none),
            "{\n  \"bad\": \"x\uFFFD\uFFFDy\"\n}");
}

}  // namespace
}  // namespace plivex::ui

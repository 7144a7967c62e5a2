// SPDX-License-Identifier: MIT
// Bodies built to hurt the client: nesting deep enough to cost gigabytes to
// parse and to overflow the stack when the value is later copied or printed,
// objects wide enough to take hours to parse, and arrays long enough to cost
// gigabytes.
#include "service/json_body.hpp"
#include "support/collected_shifts.hpp"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "service/plivex_client.hpp"
#include "service/recording_transport.hpp"

namespace plivex::service {
namespace {

using namespace std::chrono;
using testing::RecordingTransport;
using testing::reply;

std::string nested(std::size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); }

// An array of `elements` zeros.
std::string long_array(std::size_t elements) {
  std::string out = "[0";
  for (std::size_t i = 1; i < elements; ++i) {
    out += ",0";
  }
  return out + "]";
}

// An object of `members` distinct members, "k0": 0, "k1": 1, ...
std::string wide_object(std::size_t members) {
  std::string out = "{";
  for (std::size_t i = 0; i < members; ++i) {
    out += (i == 0 ? "\"k" : ",\"k") + std::to_string(i) + "\":" + std::to_string(i);
  }
  return out + "}";
}

TEST(JsonBody, RefusesNestingWidthOrLengthBeyondTheLimitsOnly) {
  struct Case {
    std::string name;
    std::string body;
    bool want_parsed;
  };
  const Case cases[] = {
      {"flat array", R"([{"a":1},{"b":[2]}])", true},
      {"at the limit", nested(k_max_json_depth), true},
      {"one past the limit", nested(k_max_json_depth + 1), false},
      {"objects count too",
       std::string(k_max_json_depth, '[') + "{}" + std::string(k_max_json_depth, ']'), false},
      {"brackets inside a string", "[\"" + std::string(1000, '[') + "\"]", true},
      {"escaped quote keeps the string open", "[\"\\\"" + std::string(1000, '{') + "\"]", true},
      {"escaped backslash closes the string", "[\"\\\\\"," + nested(k_max_json_depth) + "]", false},
      {"unbalanced run of openers", std::string(64 * 1024 * 1024, '['), false},
      {"object at the member limit", wide_object(k_max_object_members), true},
      {"object one member past the limit", wide_object(k_max_object_members + 1), false},
      {"wide object inside an array", "[1," + wide_object(k_max_object_members + 1) + "]", false},
      {"members counted per object",
       "[" + wide_object(k_max_object_members) + "," + wide_object(k_max_object_members) + "]",
       true},
      {"array at the element limit", long_array(k_max_array_elements), true},
      {"array one element past the limit", long_array(k_max_array_elements + 1), false},
      {"long array inside an object",
       "{\"SessionToken\":\"T\",\"a\":" + long_array(k_max_array_elements + 1) + "}", false},
      {"elements counted per array",
       "[" + long_array(k_max_array_elements) + "," + long_array(k_max_array_elements) + "]", true},
      {"commas inside a string", "[\"" + std::string(2 * k_max_array_elements, ',') + "\"]", true},
      {"commas of an object are no elements", wide_object(k_max_object_members), true},
      {"colons inside a string", "{\"a\":\"" + std::string(2 * k_max_object_members, ':') + "\"}",
       true},
      // The parser takes a NUL for the end of the text, and so does the scan.
      {"wide object after a NUL", std::string("[1]\0", 4) + wide_object(k_max_object_members + 1),
       true},
      {"not JSON", "[1,", false},
      {"invalid UTF-8 in a string", "[\"caf\xE9\"]", false},
      {"number beyond a double", "[1e400]", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(!parse_json_body(c.body).is_discarded(), c.want_parsed) << c.name;
  }
}

// Elements leave as they are parsed; the verdict tells whether they made up
// an array, and bodies that cannot be one hand over nothing at all.
TEST(JsonBody, HandsOverArrayElementsAndTellsWhetherTheBodyWasOne) {
  struct Case {
    std::string name;
    std::string body;
    bool want_array;
    std::vector<std::string> want_elements;
  };
  const Case cases[] = {
      {"byte order mark and blanks first",
       "\xEF\xBB\xBF \r\n\t[1, {\"a\":[2,{}]}, [3,[4]], \"s\", null]",
       true,
       {"1", R"({"a":[2,{}]})", "[3,[4]]", R"("s")", "null"}},
      {"empty array", "[]", true, {}},
      {"object", R"({"a":{"b":1}})", false, {}},
      {"string", R"("[1]")", false, {}},
      {"element nested too deep", "[1," + nested(k_max_json_depth) + "]", false, {}},
      // Refused by the pre-scan, so not one element is parsed.
      {"element too wide", R"([{"a":1},)" + wide_object(320'000) + "]", false, {}},
      {"cut short after an element", R"([{"a":1},{"b")", false, {R"({"a":1})"}},
      {"trailing garbage", "[1] [2]", false, {"1"}},
      {"number beyond a double", "[1,1e400]", false, {"1"}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> elements;
    const bool array = for_each_array_element(
        c.body, [&](nlohmann::ordered_json&& element) { elements.push_back(element.dump()); });
    EXPECT_EQ(array, c.want_array) << c.name;
    EXPECT_EQ(elements, c.want_elements) << c.name;
    const auto whole = parse_json_body(c.body);
    EXPECT_EQ(array, !whole.is_discarded() && whole.is_array()) << c.name;
  }
}

TEST(JsonBody, DeepSignInResponseFailsThatPath) {
  RecordingTransport transport;
  const std::string deep = R"({"SessionToken":"t","Extra":)" + nested(1'000'000) + "}";
  transport.replies = {reply(200, deep), reply(200, R"({"Token":"u"})")};
  PlivexClient client(transport, "https://plivex.test");
  ASSERT_TRUE(client.login("a@b.c", "pw"));
  EXPECT_EQ(client.session_token, "u");
  EXPECT_EQ(client.user_info.dump(), R"({"Token":"u"})");  // printable: the profile view does this
}

TEST(JsonBody, DeepShiftResponseAddsNothingAndTheOthersStillCount) {
  RecordingTransport transport;
  transport.replies = {reply(200, "[" + nested(1'000'000) + R"(,{"Date":"x"}])"),
                       reply(200, R"([{"Date":"2026-03-04T08:00:00"}])")};
  PlivexClient client(transport, "https://plivex.test");
  client.session_token = "tok";
  const local_days day{2026y / 3 / 4};
  const auto shifts = plivex::testing::collect_shifts(client, day, day);
  ASSERT_TRUE(shifts.has_value());
  ASSERT_EQ(shifts->size(), 1u);
  EXPECT_EQ((*shifts)[0]["Date"], "2026-03-04T08:00:00");
}

}  // namespace
}  // namespace plivex::service

// SPDX-License-Identifier: MIT
// The fake service is what the terminal tests and the demo trust, so its
// checks and its demo data are pinned here.
#include "fake_responder.hpp"

#include <gtest/gtest.h>

#include "fake_misbehaviour.hpp"

namespace plivex::fake {
namespace {

using namespace std::chrono;
using nlohmann::ordered_json;

// Hands hand-built requests to FakeResponder::answer and JSON text to parse_scenario, with no
// connection opened, and compares the results with expected values. A Scenario supplies the login
// path, token and token member that the responder checks requests against, and a RouteRule passed
// beside a request can change its answer. Demo shifts and generated bodies are tested as plain
// functions: the former by range and variety, the latter byte for byte against short worked bodies
// and against their own slices.
const std::string k_good_body =
    R"({"Email":"demo@plivex.example","Password":"demo","Name":"PlivexCLI","Key":"demo"})";
const HeaderPairs k_json_headers = {{"Content-Type", "application/json"},
                                    {"Accept", "application/json"}};

// The empty third value is the query. The default headers satisfy both header checks, so a row
// that wants 406 or 415 passes its own shorter list instead.
LoggedRequest post(const std::string& path, const std::string& body,
                   const HeaderPairs& headers = k_json_headers) {
  return {"POST", path, "", headers, body};
}

TEST(FakeResponder, SignInChecksWhatTheServiceRequires) {
  Scenario scenario;
  scenario.login_path = "/Login";
  scenario.token_member = "securitytoken";
  const FakeResponder responder(scenario);
  struct Case {
    LoggedRequest request;
    int want_status;
  };
  // Rows after the first break one rule each, so the status tells which check refused them.
  // Password ahead of Email gives 400 although the values are right, so member order counts. Key
  // "x" beside Password "demo" also gives 400, while "nope" in both is well formed, gets as far as
  // the account check and gives 401. Keep Key equal to Password in that last row, or it would test
  // the body's form again.
  const Case cases[] = {
      {post("/Login", k_good_body), 200},
      {post("/login/application", k_good_body), 404},
      {post("/Login", k_good_body, {{"Content-Type", "application/json"}}), 406},
      {post("/Login", k_good_body, {{"Accept", "application/json"}}), 415},
      {post("/Login",
            R"({"Password":"demo","Email":"demo@plivex.example","Name":"PlivexCLI","Key":"demo"})"),
       400},
      {post("/Login",
            R"({"Email":"demo@plivex.example","Password":"demo","Name":"PlivexCLI","Key":"x"})"),
       400},
      {post("/Login",
            R"({"Email":"demo@plivex.example","Password":"nope","Name":"PlivexCLI","Key":"nope"})"),
       401},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(responder.answer(c.request).status, c.want_status) << c.request.body;
  }
  // Uses the accepted row, which must stay first. The configured member name replaces SessionToken
  // in the profile rather than adding a second copy of the token.
  const auto profile = ordered_json::parse(responder.answer(cases[0].request).body);
  EXPECT_EQ(profile["securitytoken"], scenario.token);
  EXPECT_FALSE(profile.contains("SessionToken"));
}

TEST(FakeResponder, ShiftsNeedTheTokenInHeadersOrQuery) {
  const Scenario scenario;
  const FakeResponder responder(scenario);
  const std::string path = "/actualshifts/past/2026-03-04";
  const HeaderPairs good = {{"x-plivex-token", scenario.token},
                            {"securitytoken", scenario.token},
                            {"Accept", "application/json"}};
  // One of the two token headers is not enough: this list differs from `good` by x-plivex-token
  // alone and must give 401.
  const HeaderPairs one_header = {{"securitytoken", scenario.token},
                                  {"Accept", "application/json"}};
  struct Case {
    LoggedRequest request;
    int want_status;
  };
  // The query form needs no headers, not even Accept. Its token has to be percent-encoded: %2B,
  // %2F and %3D stand for +, / and =, and the same token with those characters raw is refused.
  // February 30 has the right shape but is no calendar day, so it gives 400 despite a good token.
  const Case cases[] = {
      {{"GET", path, "", good, ""}, 200},
      {{"GET", path, "", one_header, ""}, 401},
      {{"GET", path, "securitytoken=c2Vzc2lvbi1kZW1v%2B%2F%3D", {}, ""}, 200},
      {{"GET", path, "securitytoken=c2Vzc2lvbi1kZW1v+/=", {}, ""}, 401},  // not encoded
      {{"GET", "/actualshifts/past/2026-02-30", "", good, ""}, 400},
      {{"GET", "/shifts/period/2026-01-01/2026-03-04", "", good, ""}, 200},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(responder.answer(c.request).status, c.want_status)
        << c.request.path << "?" << c.request.query;
  }
  // The rule turns off one way of signing requests: row 0, with the token in headers, drops from
  // 200 to 401, while row 2, with it in the query, still gets 200. Both are picked by index, so
  // new rows belong after them.
  RouteRule header_form_refused;
  header_form_refused.reject_header_form = true;
  EXPECT_EQ(responder.answer(cases[0].request, header_form_refused).status, 401);
  EXPECT_EQ(responder.answer(cases[2].request, header_form_refused).status, 200);
}

TEST(DemoShifts, AreDeterministicVariedAndWithinTwoYears) {
  const auto shifts = make_demo_shifts(2026y / 3 / 4);
  EXPECT_EQ(make_demo_shifts(2026y / 3 / 4).worked.size(), shifts.worked.size());
  EXPECT_EQ(make_demo_shifts(2026y / 3 / 4).worked.back().record, shifts.worked.back().record);
  EXPECT_GT(shifts.worked.size(), 400u);
  EXPECT_LT(shifts.worked.size(), 700u);
  // For 2026-03-04 as today, worked shifts may start on 2024-03-05, a day short of two full years
  // back, and may include today itself; planned ones start strictly later. The ends of the list
  // stand for its range, which relies on day order.
  EXPECT_GE(shifts.worked.front().day, sys_days{2024y / 3 / 5});
  EXPECT_LE(shifts.worked.back().day, sys_days{2026y / 3 / 4});
  EXPECT_GT(shifts.planned.front().day, sys_days{2026y / 3 / 4});

  int absent = 0;
  int epoch = 0;
  int zulu = 0;
  for (const auto& dated : shifts.worked) {
    // `dated` is const, so operator[] cannot add a missing member: each worked record has to carry
    // IsAbsent and a non-empty Date string. The three counters prove that absences and both
    // special date forms, the "/Date(" prefix and the trailing Z, occur at least once in the data.
    absent += dated.record["IsAbsent"] == true ? 1 : 0;
    const auto date = dated.record["Date"].get<std::string>();
    epoch += date.rfind("/Date(", 0) == 0 ? 1 : 0;
    zulu += date.back() == 'Z' ? 1 : 0;
  }
  EXPECT_GT(absent, 0);
  EXPECT_GT(epoch, 0);
  EXPECT_GT(zulu, 0);
}

TEST(Scenario, ReadsRoutesAndExplicitData) {
  const auto doc = ordered_json::parse(R"({
    "today": "2025-12-31",
    "accounts": [{"email": "x@y.z", "password": "pw"}],
    "login": {"path": "/login", "token_member": "Token", "token": "abc"},
    "routes": {"past/2025-12-31": {"status": 500, "delay_ms": 5},
               "period": {"body": "not json", "drop": true}},
    "past": {"2025-12-31": [{"Date": "2025-12-31"}]}
  })");
  // The day passed in is a fallback: the document's own "today" wins, as the next check shows.
  const Scenario scenario = parse_scenario(doc, 2026y / 1 / 1);
  EXPECT_EQ(scenario.today, 2025y / 12 / 31);
  EXPECT_EQ(scenario.accounts.size(), 2u);  // the demo account stays
  EXPECT_EQ(scenario.login_path, "/login");
  EXPECT_EQ(scenario.token, "abc");
  EXPECT_EQ(scenario.routes.at("past/2025-12-31").status, 500);
  EXPECT_EQ(scenario.routes.at("past/2025-12-31").delay, milliseconds(5));
  EXPECT_EQ(scenario.routes.at("period").body, "not json");
  EXPECT_TRUE(scenario.routes.at("period").drop);
  EXPECT_EQ(scenario.past->at("2025-12-31").size(), 1u);
  // A misspelt key throws instead of being skipped, so a typo cannot quietly leave a scenario with
  // normal behaviour.
  EXPECT_THROW(parse_scenario(ordered_json::parse(R"({"rutes": {}})"), 2026y / 1 / 1),
               std::runtime_error);
}

TEST(Scenario, ReadsMisbehaviours) {
  const auto doc = ordered_json::parse(R"({"routes": {
    "/login": {"hang": true},
    "/Login": {"reset": true},
    "past": {"drip_ms": 1000, "body": "[]"},
    "period": {"generate": {"bytes": 100, "item": {"Date": "2026-03-04"}, "count": 3}},
    "past/2026-03-04": {"generate": {"bytes": 7, "repeat": "[{"}},
    "past/2026-01-03": {"reset": true, "times": 2}
  }, "keep_alive": {"max_requests": 3, "timeout_s": 2}})");
  const Scenario scenario = parse_scenario(doc, 2026y / 1 / 1);
  // Route keys are case-sensitive: "/login" and "/Login" hold separate rules.
  EXPECT_TRUE(scenario.routes.at("/login").hang);
  EXPECT_TRUE(scenario.routes.at("/Login").reset);
  EXPECT_EQ(scenario.routes.at("past").drip, milliseconds(1000));
  // Refers into `scenario`, which must outlive it. "item" becomes compact JSON text and makes the
  // body an array, with "count" as its cap; "repeat" is taken as raw text and leaves as_array
  // false.
  const GeneratedBody& items = *scenario.routes.at("period").generated;
  EXPECT_EQ(items.piece, R"({"Date":"2026-03-04"})");
  EXPECT_TRUE(items.as_array);
  EXPECT_EQ(items.max_items, 3u);
  EXPECT_FALSE(scenario.routes.at("past/2026-03-04").generated->as_array);
  EXPECT_EQ(scenario.routes.at("past/2026-01-03").times, 2);
  // Without "times" the optional stays empty, which differs from a count of zero.
  EXPECT_FALSE(scenario.routes.at("past").times);
  EXPECT_EQ(scenario.keep_alive_max_requests, 3);
  EXPECT_EQ(scenario.keep_alive_timeout, seconds(2));
  // Refused in turn: a generated body with neither item nor repeat, a negative count, and a
  // connection limit of zero requests.
  for (const char* bad : {R"({"routes": {"past": {"generate": {"bytes": 1}}}})",
                          R"({"routes": {"past": {"reset": true, "times": -1}}})",
                          R"({"keep_alive": {"max_requests": 0}})"}) {
    EXPECT_THROW(parse_scenario(ordered_json::parse(bad), 2026y / 1 / 1), std::runtime_error)
        << bad;
  }
}

TEST(GeneratedBody, HasTheExactSizeAndParsesWhenAnArray) {
  struct Case {
    GeneratedBody generated;
    std::string want_start;
  };
  // Arrays take whole items while they fit, then blanks before the closing bracket. With 9 bytes,
  // "[{},{}]" uses 7, a third item would need 10, so two blanks fill up. With 12 bytes three items
  // would fit, but the cap of 2 leaves five blanks. Raw text is simply cut at the size, even
  // inside a piece.
  const Case cases[] = {
      {{2, "{}", true}, "[]"},
      {{9, "{}", true}, "[{},{}  ]"},
      {{1000, R"({"a":1})", true}, R"([{"a":1},{"a":1})"},
      {{5, "[{", false}, "[{[{["},
      {{12, "{}", true, 2}, "[{},{}     ]"},
  };
  for (const auto& c : cases) {
    const std::string body = generated_body(c.generated);
    EXPECT_EQ(body.size(), c.generated.bytes) << body;
    EXPECT_TRUE(body.starts_with(c.want_start)) << body;
    if (c.generated.as_array) {
      EXPECT_TRUE(ordered_json::accept(body)) << body;
    }
  }
  // A raw repetition between a head and a tail, all within the size.
  GeneratedBody zeros{11, "0,", false};
  // Head and tail take 3 of the 11 bytes, leaving 8 for exactly four "0," pieces. The tail
  // supplies the last zero, so no comma is left dangling.
  zeros.head = "[";
  zeros.tail = "0]";
  EXPECT_EQ(generated_body(zeros), "[0,0,0,0,0]");
}

// A body streamed in slices is the whole body, wherever the slices begin.
TEST(GeneratedBody, SlicesMakeUpTheWholeBody) {
  GeneratedBody raw{23, "0,", false};
  raw.head = "{\"a\":[";
  raw.tail = "0]}";
  const GeneratedBody bodies[] = {
      {9, "{}", true},
      {1000, R"({"a":1})", true},
      {40, R"({"a":1})", true, 2},
      {5, "[{", false},
      raw,
  };
  for (const auto& generated : bodies) {
    const std::string whole = generated_body(generated);
    // Length 1 puts a boundary at each byte, 3 cuts inside pieces, and 64 exceeds all bodies but
    // the 1000-byte one.
    for (const std::size_t length : {std::size_t{1}, std::size_t{3}, std::size_t{64}}) {
      std::string sliced;
      // Each slice must follow from its offset alone, and the last is clipped: for 5 bytes and
      // length 3, offset 3 yields 2 bytes.
      for (std::size_t offset = 0; offset < generated.bytes; offset += length) {
        sliced += generated_slice(generated, offset, length);
      }
      EXPECT_EQ(sliced, whole) << length;
    }
  }
}

}  // namespace
}  // namespace plivex::fake

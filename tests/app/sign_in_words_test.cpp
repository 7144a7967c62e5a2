// SPDX-License-Identifier: MIT
#include "app/sign_in_words.hpp"

#include <gtest/gtest.h>

#include "service/json_body.hpp"
#include "service/plivex_client.hpp"
#include "service/recording_transport.hpp"

namespace plivex::app {
namespace {

using service::AddressAnswer;
using service::HttpRequest;
using service::k_max_array_elements;
using service::k_max_sign_in_bytes;
using service::PlivexClient;
using service::TransportError;
using service::TransportFailure;
using service::TransportResult;
using testing::RecordingTransport;
using testing::reply;
using Kind = AddressAnswer::Kind;

// Checks the sentences that explain a failed sign-in, first from hand-made address answers and
// then from what a PlivexClient records during a login. In the second test scripted replies go
// through the transport to the client, login fails, and address_answers and no_answer_reason are
// read afterwards. The two results exclude each other: a fault when an address answered badly, a
// no-answer reason when none answered, and neither when the credentials were refused.
const std::string k_base(testing::k_test_base);

TEST(SignInWords, OneSentenceForWhatTheAddressesAnswered) {
  struct Case {
    std::string name;
    std::vector<AddressAnswer> answers;
    std::optional<std::string> want;
  };
  // Built from an address alone, an AddressAnswer counts as one that gave no answer.
  const AddressAnswer none_a{"/a"};
  const AddressAnswer none_b{"/b"};
  // Addresses with the same answer share one clause, and the clauses follow the order in which the
  // answers were first met: 404 at /a and /c comes before 503 at /b. If one answer holds for the
  // whole list, the addresses are not named; if nothing answered, there is no sentence.
  const Case cases[] = {
      {"nothing answered", {none_a, none_b}, std::nullopt},
      {"one status everywhere",
       {{"/a", Kind::status, 503}, {"/b", Kind::status, 503}, {"/c", Kind::status, 503}},
       "The service answered HTTP 503 at every sign-in address."},
      {"not JSON everywhere",
       {{"/a", Kind::not_json}, {"/b", Kind::not_json}},
       "The service answered with a body that is not JSON at every sign-in address."},
      {"statuses grouped in the order met",
       {{"/a", Kind::status, 404}, {"/b", Kind::status, 503}, {"/c", Kind::status, 404}},
       "The service answered HTTP 404 at /a and /c, and answered HTTP 503 at /b."},
      {"a refused large answer and silence",
       {{"/a", Kind::too_large}, none_b, {"/c"}},
       "The service answered with more than 1 MiB at /a, and gave no answer at /b and /c."},
      {"three kinds",
       {{"/a", Kind::beyond_limits}, {"/b", Kind::status, 500}, {"/c"}},
       "The service answered with JSON too deep, wide or long to read at /a, answered HTTP "
       "500 at /b, and gave no answer at /c."},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(describe_address_answers(c.answers), c.want) << c.name;
  }
}

// The credentials were wrong only when an address said so (401 or 403) or
// answered JSON without a token; otherwise the failure has its reason.
TEST(SignInWords, WhatTheClientHeardInOneSentence) {
  const auto fail = TransportResult(TransportError(TransportFailure::timeout, "timed out"));
  const auto too_large = TransportResult(TransportError(TransportFailure::too_large, "big"));
  std::string zeros;  // the other elements of an array one past the limit
  // The array in the case below begins with a 0 of its own, so k_max_array_elements more make it
  // one element too long.
  for (std::size_t i = 0; i < k_max_array_elements; ++i) {
    zeros += ",0";
  }
  struct Case {
    std::string name;
    std::vector<TransportResult> replies;
    std::optional<std::string> want_fault;
    std::optional<std::string> want_no_answer;
  };
  // One 401, 403 or JSON body without a token leaves both wants empty, even beside a 503 or a
  // timeout, since the credentials were then judged. The overlong array stands next to a
  // SessionToken, yet the login must fail: a body beyond the limits yields no token.
  const Case cases[] = {
      {"503 everywhere",
       {reply(503), reply(503), reply(503)},
       "The service answered HTTP 503 at every sign-in address.",
       std::nullopt},
      {"401 at one address outweighs 503s", {reply(503), reply(401), reply(503)}, {}, {}},
      {"403 is a refusal too", {reply(403), fail, fail}, {}, {}},
      {"JSON without a token is a refusal",
       {reply(500), reply(200, R"({"Error":"no"})"), fail},
       {},
       {}},
      {"JSON that is not an object has no token either", {reply(200, "[]"), fail, fail}, {}, {}},
      {"not JSON, then nothing",
       {reply(200, "<html>maintenance</html>"), fail, fail},
       "The service answered with a body that is not JSON at /login/application, and gave no "
       "answer at /Login and /login.",
       std::nullopt},
      {"an answer too large and 404s",
       {too_large, reply(404), reply(404)},
       "The service answered with more than 1 MiB at /login/application, and answered HTTP 404 "
       "at /Login and /login.",
       std::nullopt},
      {"an array too long to read",
       {reply(200, R"({"SessionToken":"T","a":[0)" + zeros + "]}"), reply(404), reply(404)},
       "The service answered with JSON too deep, wide or long to read at /login/application, "
       "and answered HTTP 404 at /Login and /login.",
       std::nullopt},
      {"no answer anywhere", {fail, fail, fail}, std::nullopt, "timed out"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingTransport transport;
    // The replies must be in the transport before the client logs in; they are given for the
    // addresses in turn.
    transport.replies.assign(c.replies.begin(), c.replies.end());
    PlivexClient client(transport, k_base);
    EXPECT_FALSE(client.login("a@b.c", "pw"));
    EXPECT_EQ(describe_address_answers(client.address_answers()), c.want_fault);
    EXPECT_EQ(client.no_answer_reason(), c.want_no_answer);
    // Every sign-in answer is capped far below the shift answers' cap.
    for (const auto& request : transport.requests) {
      // Holds for the requests to the later addresses too, not just the first.
      EXPECT_EQ(request.max_body_bytes, k_max_sign_in_bytes);
    }
  }
}

}  // namespace
}  // namespace plivex::app

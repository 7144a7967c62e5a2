// SPDX-License-Identifier: MIT
#include "service/plivex_client.hpp"

#include <gtest/gtest.h>

#include "service/json_body.hpp"
#include "service/recording_transport.hpp"
#include "service/sign_in_answers.hpp"

namespace plivex::service::plivex_client_login_test {
namespace {

using nlohmann::ordered_json;
using testing::RecordingTransport;
using testing::paths_of;
using testing::reply;

const std::string k_base(testing::k_test_base);

TEST(PlivexClientLogin, FirstPathWithSessionTokenSendsOneExactRequest) {
  RecordingTransport transport;
  const std::string profile = R"({"UserId":7,"FirstName":"Åse","SessionToken":"tok-1","X":{}})";
  transport.replies.push_back(reply(200, profile));
  PlivexClient client(transport, k_base);

  ASSERT_TRUE(client.login(" Ann.Ø@Example.com ", "p\"w ø"));

  ASSERT_EQ(transport.requests.size(), 1u);
  const HttpRequest& request = transport.requests[0];
  EXPECT_EQ(request.method, "POST");
  EXPECT_EQ(request.url, "https://plivex.test/login/application");
  EXPECT_EQ(request.headers,
            (Headers{{"Content-Type", "application/json"}, {"Accept", "application/json"}}));
  // Sent as entered, password twice, members in this order, non-ASCII as is.
  EXPECT_EQ(
      request.body,
      R"({"Email":" Ann.Ø@Example.com ","Password":"p\"w ø","Name":"PlivexCLI","Key":"p\"w ø"})");
  EXPECT_EQ(request.timeout, std::chrono::seconds(15));
  EXPECT_EQ(client.session_token, "tok-1");
  EXPECT_EQ(client.user_info, ordered_json::parse(profile));
  EXPECT_EQ(client.user_info.dump(), profile);  // member order kept
}

TEST(PlivexClientLogin, PathSequenceAndTokenChoice) {
  const auto fail = TransportFailure::connection;
  struct Case {
    std::string name;
    std::vector<TransportResult> replies;
    bool want_ok;
    std::vector<std::string> want_paths;
    std::string want_token;
  };
  const std::vector<std::string> all = {"/login/application", "/Login", "/login"};
  const Case cases[] = {
      {"404 then securitytoken on /Login",
       {reply(404), reply(200, R"({"securitytoken":"s2"})")},
       true,
       {"/login/application", "/Login"},
       "s2"},
      {"401 everywhere", {reply(401), reply(401), reply(401)}, false, all, ""},
      {"empty SessionToken falls to Token",
       {reply(200, R"({"SessionToken":"","Token":"t3"})")},
       true,
       {"/login/application"},
       "t3"},
      {"every empty form is skipped",
       {reply(200, R"({"SessionToken":null,"securitytoken":false,"Token":0})"),
        reply(200, R"({"SessionToken":[],"securitytoken":{},"Token":0.0})"),
        reply(200, R"({"SessionToken":{},"securitytoken":"","Token":"t"})")},
       true,
       all,
       "t"},
      {"no token member then failures",
       {reply(200, R"({"UserId":1})"), fail, fail},
       false,
       all,
       ""},
      {"array and non-JSON bodies fail their path",
       {reply(200, R"([{"SessionToken":"x"}])"), reply(200, "<html>ok</html>"),
        reply(200, R"({"SessionToken":"tok"})")},
       true,
       all,
       "tok"},
      {"a 201 is not a success",
       {reply(201, R"({"SessionToken":"x"})"), fail, fail},
       false,
       all,
       ""},
      {"transport failures move on",
       {TransportFailure::tls, TransportFailure::timeout, reply(200, R"({"Token":"z"})")},
       true,
       all,
       "z"},
      // A token must be text fit for a header value; anything else fails the path.
      {"numeric token fails the path",
       {reply(200, R"({"SessionToken":12345,"Token":"t"})"), fail, fail},
       false,
       all,
       ""},
      {"token with a line break fails the path",
       {reply(200, R"({"SessionToken":"a\r\nX-Evil: 1"})"), fail, fail},
       false,
       all,
       ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingTransport transport;
    transport.replies.assign(c.replies.begin(), c.replies.end());
    PlivexClient client(transport, k_base);
    EXPECT_EQ(client.login("a@b.c", "pw"), c.want_ok);
    EXPECT_EQ(paths_of(transport), c.want_paths);
    EXPECT_EQ(client.session_token, c.want_token);
    EXPECT_EQ(client.user_info.is_null(), !c.want_ok);
  }
}

// The credentials were wrong only when an address said so (401 or 403) or
// answered JSON without a token; otherwise the failure has its reason.
TEST(PlivexClientLogin, SaysWhyItFailed) {
  const auto fail = TransportResult(TransportError(TransportFailure::timeout, "timed out"));
  const auto too_large = TransportResult(TransportError(TransportFailure::too_large, "big"));
  std::string zeros;  // the other elements of an array one past the limit
  for (std::size_t i = 0; i < k_max_array_elements; ++i) {
    zeros += ",0";
  }
  struct Case {
    std::string name;
    std::vector<TransportResult> replies;
    std::optional<std::string> want_fault;
    std::optional<std::string> want_no_answer;
  };
  const Case cases[] = {
      {"503 everywhere",
       {reply(503), reply(503), reply(503)},
       "The service answered HTTP 503 at every sign-in address.",
       std::nullopt},
      {"401 at one address outweighs 503s", {reply(503), reply(401), reply(503)}, {}, {}},
      {"403 is a refusal too", {reply(403), fail, fail}, {}, {}},
      {"JSON without a token is a refusal", {reply(500), reply(200, R"({"Error":"no"})"), fail},
       {}, {}},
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
    transport.replies.assign(c.replies.begin(), c.replies.end());
    PlivexClient client(transport, k_base);
    EXPECT_FALSE(client.login("a@b.c", "pw"));
    EXPECT_EQ(client.answer_fault(), c.want_fault);
    EXPECT_EQ(client.no_answer_reason(), c.want_no_answer);
    // Every sign-in answer is capped far below the shift answers' cap.
    for (const auto& request : transport.requests) {
      EXPECT_EQ(request.max_body_bytes, k_max_sign_in_bytes);
    }
  }
}

TEST(PlivexClientLogin, TokenlessAnswerClearsTokenButKeepsProfile) {
  RecordingTransport transport;
  transport.replies = {reply(200, R"({"UserId":2,"SessionToken":"","Token":""})")};
  PlivexClient client(transport, k_base);
  client.session_token = "old";
  client.user_info = ordered_json{{"UserId", 1}};

  EXPECT_FALSE(client.login("a@b.c", "pw"));
  EXPECT_EQ(client.session_token, "");
  EXPECT_EQ(client.user_info, (ordered_json{{"UserId", 1}}));
}

TEST(PlivexClientLogin, TextThatIsNotUtf8FailsWithoutSending) {
  RecordingTransport transport;
  PlivexClient client(transport, k_base);
  EXPECT_FALSE(client.login("a@b.c", "caf\xe9"));
  EXPECT_TRUE(transport.requests.empty());
}

}  // namespace
}  // namespace plivex::service::plivex_client_login_test

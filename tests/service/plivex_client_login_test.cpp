// SPDX-License-Identifier: MIT
#include "service/plivex_client.hpp"

#include <gtest/gtest.h>

#include "service/json_body.hpp"
#include "service/recording_transport.hpp"

namespace plivex::service::plivex_client_login_test {
namespace {

using nlohmann::ordered_json;
using testing::paths_of;
using testing::RecordingTransport;
using testing::reply;

// Runs PlivexClient::login against a transport that replays scripted replies in order and records
// what was sent. Login walks up to three paths and stops at the first 200 reply whose JSON object
// holds a usable token. The results are read from the client's session_token and user_info and
// from the recorded requests, so replies must be queued before login is called.
const std::string k_base(testing::k_test_base);

TEST(PlivexClientLogin, FirstPathWithSessionTokenSendsOneExactRequest) {
  RecordingTransport transport;
  const std::string profile = R"({"UserId":7,"FirstName":"Åse","SessionToken":"tok-1","X":{}})";
  transport.replies.push_back(reply(200, profile));
  PlivexClient client(transport, k_base);

  // The blanks, capitals, quote and non-ASCII letters are there so that trimming, lowercasing or
  // re-encoding of the input would show in the recorded body.
  ASSERT_TRUE(client.login(" Ann.Ø@Example.com ", "p\"w ø"));

  // Stops the test here if the count is off, since the reference below needs a first element. One
  // request also proves that the walk ended at the first success.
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
  // Replies pair up with paths in order, so want_paths shows where the walk stopped. A row
  // expected to fail lists three replies, one for each path.
  struct Case {
    std::string name;
    std::vector<TransportResult> replies;
    bool want_ok;
    std::vector<std::string> want_paths;
    std::string want_token;
  };
  const std::vector<std::string> all = {"/login/application", "/Login", "/login"};
  // Within one reply, an empty SessionToken gives way to the next member; null, false, 0, 0.0, "",
  // [] and {} all count as empty. A non-empty but unusable one does not: SessionToken 12345 fails
  // its path even though Token "t" stands beside it. In the row of empty forms the first two
  // replies offer nothing, so it takes the third request to get "t".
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
    // A new transport and client for each row keep leftover replies and tokens from reaching the
    // next one.
    RecordingTransport transport;
    transport.replies.assign(c.replies.begin(), c.replies.end());
    PlivexClient client(transport, k_base);
    EXPECT_EQ(client.login("a@b.c", "pw"), c.want_ok);
    EXPECT_EQ(paths_of(transport), c.want_paths);
    EXPECT_EQ(client.session_token, c.want_token);
    // Holds both ways: a successful login fills the profile, and a failed one leaves the new
    // client's null in place, even after a 200 reply such as {"UserId":1}.
    EXPECT_EQ(client.user_info.is_null(), !c.want_ok);
  }
}

TEST(PlivexClientLogin, TokenlessAnswerClearsTokenButKeepsProfile) {
  RecordingTransport transport;
  transport.replies = {reply(200, R"({"UserId":2,"SessionToken":"","Token":""})")};
  PlivexClient client(transport, k_base);
  // Stands in for an earlier sign-in. The failed login must drop "old", yet the profile keeps
  // UserId 1 and does not take the 2 from the reply.
  client.session_token = "old";
  client.user_info = ordered_json{{"UserId", 1}};

  EXPECT_FALSE(client.login("a@b.c", "pw"));
  EXPECT_EQ(client.session_token, "");
  EXPECT_EQ(client.user_info, (ordered_json{{"UserId", 1}}));
}

TEST(PlivexClientLogin, TextThatIsNotUtf8FailsWithoutSending) {
  RecordingTransport transport;
  PlivexClient client(transport, k_base);
  // The byte E9 opens a three-byte UTF-8 sequence, but the text ends there, so it cannot go into
  // JSON. Login has to return false rather than throw, and before the first path is tried, as the
  // empty request list shows.
  EXPECT_FALSE(client.login("a@b.c", "caf\xe9"));
  EXPECT_TRUE(transport.requests.empty());
}

}  // namespace
}  // namespace plivex::service::plivex_client_login_test

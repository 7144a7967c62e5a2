// SPDX-License-Identifier: MIT
#include "service/curl_transport.hpp"
#include "support/collected_shifts.hpp"

#include <map>

#include <curl/curl.h>
#include <gtest/gtest.h>

#include "fake_plivex_service.hpp"
#include "service/curl_transfer.hpp"
#include "service/plivex_client.hpp"
#include "support/temp_dir.hpp"

namespace plivex::service {
namespace {

using namespace std::chrono;
using fake::FakePlivexService;
using fake::RouteRule;

// A rule built by editing the default one.
template <typename Edit>
RouteRule rule(Edit edit) {
  RouteRule built;
  // The callable must take its rule by reference; one that took a copy would leave the default
  // rule unchanged.
  edit(built);
  return built;
}

// Table-driven check of classify_curl_error on its own, with no transport or service. A failed row
// prints its curl code, since the loop runs on through the other rows.
TEST(ClassifyCurlError, MapsCodesToFailures) {
  struct Case {
    CURLcode code;
    TransportFailure want;
  };
  const Case cases[] = {
      {CURLE_COULDNT_CONNECT, TransportFailure::connection},
      {CURLE_COULDNT_RESOLVE_HOST, TransportFailure::connection},
      {CURLE_GOT_NOTHING, TransportFailure::connection},
      {CURLE_HTTP2_STREAM, TransportFailure::connection},
      {CURLE_PEER_FAILED_VERIFICATION, TransportFailure::certificate},
      {CURLE_SSL_CACERT_BADFILE, TransportFailure::certificate},
      {CURLE_SSL_CONNECT_ERROR, TransportFailure::tls},
      {CURLE_OPERATION_TIMEDOUT, TransportFailure::timeout},
      {CURLE_UNSUPPORTED_PROTOCOL, TransportFailure::other},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(classify_curl_error(c.code), c.want) << c.code;
  }
}

// Each test gets a fresh service, request log and temporary directory, so routes set and requests
// logged in one test cannot reach another.
class CurlTransportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_service.start();
    // The certificate file has to be written before a test body hands ca() to a CurlTransport; the
    // transport trusts the fake service through it.
    testing::write_file(m_ca, m_service.cert_pem());
  }

  std::string ca() const { return m_ca.string(); }
  std::string url(const std::string& path) const { return m_service.base_url() + path; }

  // Tests change a copy of this request to get their variants. It carries no Accept header, so
  // where no route rule is set the service answers it with 406: that is still an HttpResponse, not
  // a TransportError.
  HttpRequest login_request() const {
    return {"POST",
            url("/login/application"),
            {{"Content-Type", "application/json"}},
            "{}",
            seconds(15)};
  }

  testing::TempDir m_dir;
  // Members are initialised in the order declared, so m_dir must stay above this path, which is
  // built from it.
  std::filesystem::path m_ca = m_dir / "ca.pem";
  FakePlivexService m_service;
};

TEST_F(CurlTransportTest, SignsInAndFetchesShiftsOverVerifiedTls) {
  CurlTransport transport(ca());
  // One request at a time, so the service logs them in the order sent.
  FetchOptions one_at_a_time;
  one_at_a_time.max_parallel = 1;
  PlivexClient client(transport, m_service.base_url(), one_at_a_time);
  ASSERT_TRUE(client.login("demo@plivex.example", "demo"));
  EXPECT_EQ(client.user_info["FirstName"], "Søren");

  // The header form is refused, so the records come by the query-parameter retry.
  m_service.set_route("past", rule([](RouteRule& r) { r.reject_header_form = true; }));
  // Thirty days back from 2026-03-04 is 2026-02-02, the start expected in the period request
  // below. The span needs one past window only.
  const local_days end{2026y / 3 / 4};
  const auto shifts = plivex::testing::collect_shifts(client, end - days(30), end);
  ASSERT_TRUE(shifts.has_value());
  EXPECT_GT(shifts->size(), 10u);

  const auto log = m_service.requests();
  // Four in all: the sign-in, the window with the token in its headers, the same window with the
  // token in its query, and the period.
  ASSERT_EQ(log.size(), 4u);
  EXPECT_EQ(log[0].path, "/login/application");
  EXPECT_EQ(log[0].body,
            R"({"Email":"demo@plivex.example","Password":"demo","Name":"PlivexCLI","Key":"demo"})");
  EXPECT_EQ(log[1].path, "/actualshifts/past/2026-03-04");
  EXPECT_EQ(log[1].header("x-plivex-token"), client.session_token);
  EXPECT_EQ(log[1].header("securitytoken"), client.session_token);
  EXPECT_EQ(log[2].path, "/actualshifts/past/2026-03-04");
  // The token's reserved characters must arrive percent-encoded; a bare plus sign in a query is
  // commonly read as a space.
  EXPECT_EQ(log[2].query, "securitytoken=c2Vzc2lvbi1kZW1v%2B%2F%3D");
  // The retry moves the token instead of repeating it, so neither header may still be there.
  EXPECT_FALSE(log[2].has_header("x-plivex-token"));
  EXPECT_FALSE(log[2].has_header("securitytoken"));
  EXPECT_EQ(log[3].path, "/shifts/period/2026-02-02/2026-03-04");
}

TEST_F(CurlTransportTest, RefusesTheServiceWithoutItsCertificate) {
  // Built without a CA file, the transport has no reason to trust the fake's certificate. The TLS
  // handshake fails before any HTTP is sent, which is why the service's log stays empty.
  CurlTransport transport;
  const auto result = transport.send(login_request());
  ASSERT_TRUE(std::holds_alternative<TransportError>(result));
  EXPECT_EQ(std::get<TransportError>(result).kind, TransportFailure::certificate);
  EXPECT_TRUE(m_service.requests().empty());
}

TEST_F(CurlTransportTest, DoesNotFollowRedirects) {
  m_service.set_route("/login/application", rule([&](RouteRule& r) {
                        r.status = 302;
                        r.headers = {{"Location", url("/login")}};
                      }));
  CurlTransport transport(ca());
  const auto result = transport.send(login_request());
  ASSERT_TRUE(std::holds_alternative<HttpResponse>(result));
  EXPECT_EQ(std::get<HttpResponse>(result).status, 302);
  // A followed redirect would show up here as a second request, for /login.
  EXPECT_EQ(m_service.requests().size(), 1u);
}

TEST_F(CurlTransportTest, CapsTheResponseBody) {
  // The limit is inclusive: with a cap of 1024 bytes, a body of 1024 comes back whole and one of
  // 1025 fails as too_large, with no cut-off body returned.
  CurlTransport transport(ca(), 1024);
  m_service.set_route("/login/application",
                      rule([](RouteRule& r) { r.body = std::string(1024, 'x'); }));
  const auto at_limit = transport.send(login_request());
  ASSERT_TRUE(std::holds_alternative<HttpResponse>(at_limit));
  EXPECT_EQ(std::get<HttpResponse>(at_limit).body.size(), 1024u);

  m_service.set_route("/login/application",
                      rule([](RouteRule& r) { r.body = std::string(1025, 'x'); }));
  const auto over = transport.send(login_request());
  ASSERT_TRUE(std::holds_alternative<TransportError>(over));
  EXPECT_EQ(std::get<TransportError>(over).kind, TransportFailure::too_large);
}

TEST_F(CurlTransportTest, ReportsDroppedAndSlowAnswers) {
  CurlTransport transport(ca());
  m_service.set_route("/login/application", rule([](RouteRule& r) { r.drop = true; }));
  // std::get throws if an HttpResponse came back instead, which fails the test as well.
  EXPECT_EQ(std::get<TransportError>(transport.send(login_request())).kind,
            TransportFailure::connection);

  m_service.set_route("/login/application", rule([](RouteRule& r) { r.delay = seconds(30); }));
  HttpRequest slow = login_request();
  // Far shorter than the service's 30-second delay, so the request's own time-out ends the try.
  slow.timeout = milliseconds(300);
  EXPECT_EQ(std::get<TransportError>(transport.send(slow)).kind, TransportFailure::timeout);
}

TEST_F(CurlTransportTest, RefusesPlainHttpAndHeaderInjection) {
  CurlTransport transport(ca());
  HttpRequest plain = login_request();
  // Swaps the five characters of "https" for "http" and leaves host, port and path as they were,
  // so only the scheme can be the cause of the refusal.
  plain.url.replace(0, 5, "http");
  EXPECT_EQ(std::get<TransportError>(transport.send(plain)).kind, TransportFailure::other);

  HttpRequest injected = login_request();
  // Sent as it stands, the line break would end this header and make X-Evil a header of its own.
  injected.headers.emplace_back("securitytoken", "t\r\nX-Evil: 1");
  EXPECT_EQ(std::get<TransportError>(transport.send(injected)).kind, TransportFailure::other);
  // Covers both requests above: each was refused before anything reached the service.
  EXPECT_TRUE(m_service.requests().empty());
}

// Submitted requests come out as they end: those that ended while the
// transport was busy with something else come at once, without waiting for
// the rest; a request still in flight holds nothing up and can be dropped.
TEST_F(CurlTransportTest, SubmittedRequestsComeOutAsTheyEnd) {
  m_service.set_route("/Login", rule([](RouteRule& r) { r.hang = true; }));
  // The delay keeps the send below busy long enough for 1 and 2 to end meanwhile.
  m_service.set_route("period", rule([](RouteRule& r) { r.delay = milliseconds(100); }));
  CurlTransport transport(ca());
  HttpRequest hanging = login_request();
  hanging.url = url("/Login");
  // Long enough to be in flight still when 1 and 2 have been taken, and no
  // longer than one wait of the transport's: one that held on to 1 and 2 to
  // wait for more would see it end first.
  hanging.timeout = milliseconds(900);
  // The hanging request goes in first, so a transport that handed out results in order of
  // submission would fail here.
  transport.submit(3, hanging);
  transport.submit(1, login_request());
  HttpRequest missing = login_request();
  missing.url = url("/login");
  transport.submit(2, missing);

  // 1 and 2 end while this slow one is being sent.
  const auto slow =
      transport.send({"GET", url("/shifts/period/2026-03-01/2026-03-04"), {}, "", seconds(15), {}});
  ASSERT_TRUE(std::holds_alternative<HttpResponse>(slow));

  std::map<RequestTag, long> statuses;
  for (int i = 0; i < 2; ++i) {
    // The wait is only an upper bound. Were request 3 to come out here, it would be as a time-out,
    // and the HttpResponse check below would catch it.
    auto done = transport.next_completion(seconds(60));
    ASSERT_TRUE(done.has_value());
    ASSERT_TRUE(std::holds_alternative<HttpResponse>(done->result)) << done->tag;
    // Keyed by tag, because 1 and 2 may end in either order.
    statuses[done->tag] = std::get<HttpResponse>(done->result).status;
  }
  EXPECT_EQ(statuses, (std::map<RequestTag, long>{{1, 406}, {2, 404}}));  // no Accept: 406
  EXPECT_FALSE(transport.next_completion(milliseconds(0)).has_value());   // 3 is in flight

  transport.abandon_all();
  // With nothing left in flight there is nothing to wait for. Had 3 been kept, its 900 ms time-out
  // would come out here as a completion.
  EXPECT_FALSE(transport.next_completion(seconds(60)).has_value());
  // Abandoning drops the requests, not the transport, which must still be able to send.
  const auto after = transport.send(login_request());
  ASSERT_TRUE(std::holds_alternative<HttpResponse>(after));
  EXPECT_EQ(std::get<HttpResponse>(after).status, 406);
}

}  // namespace
}  // namespace plivex::service

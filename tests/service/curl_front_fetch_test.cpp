// SPDX-License-Identifier: MIT
// Fetches through the real libcurl pool against the fake service behind
// nghttpx, an HTTP/2 front as real deployments have one: every window of a
// period in flight at once on one connection, six connections over
// HTTP/1.1, one connection when the front allows one stream at a time or
// ends connections gracefully, large answers held to the byte budget, and
// a connection opened ahead that the sign-in then uses.
#include <chrono>
#include <set>
#include <thread>

#include <gtest/gtest.h>

#include "fake_plivex_service.hpp"
#include "service/curl_transport.hpp"
#include "service/plivex_client.hpp"
#include "service/shift_event_log.hpp"
#include "support/front_server.hpp"
#include "support/temp_dir.hpp"

namespace plivex::service::curl_front_fetch_test {
namespace {

using namespace std::chrono;
using fake::FakePlivexService;
using fake::RouteRule;
using testing::FrontServer;

// Ten years up to the fake's last day: 62 windows, then the period.
const calendar::LocalDateTime k_end = local_days{2026y / 3 / 4} + 12h;
const calendar::LocalDateTime k_ten_years_ago = k_end - days(3715);
constexpr std::size_t k_windows = 62;

class CurlFrontFetch : public ::testing::Test {
 protected:
  void SetUp() override {
    m_service.start();
    testing::write_file(m_ca, m_service.cert_pem());
    // A failing test ends at the deadline rather than hanging.
    m_options.deadline = seconds(40);
  }

  std::unique_ptr<FrontServer> front(bool http2, testing::FrontOptions options = {}) {
    const std::string url = m_service.base_url();
    const int port = std::stoi(url.substr(url.rfind(':') + 1));
    return std::make_unique<FrontServer>(port, m_service.cert_pem(), m_service.key_pem(), http2,
                                         options);
  }

  // The client connections the front's requests came on.
  static std::size_t connections_of(const FrontServer& server) {
    std::set<int> ports;
    for (const auto& request : server.requests()) {
      ports.insert(request.client_port);
    }
    return ports.size();
  }

  // Ten years fetched by a client signed in at `base`.
  FetchOutcome fetch_ten_years(CurlTransport& transport, const std::string& base,
                               testing::ShiftEventLog& log) {
    PlivexClient client(transport, base, m_options);
    EXPECT_TRUE(client.login("demo@plivex.example", "demo"));
    return client.fetch_employee_actual_shifts(k_ten_years_ago, k_end, log)
        .value_or(FetchOutcome{});
  }

  testing::TempDir m_dir;
  std::filesystem::path m_ca = m_dir / "ca.pem";
  FakePlivexService m_service;
  FetchOptions m_options;
};

// The service answers no window before `gather` of them are in flight at
// once, so a client holding back would only reach the deadline.
TEST_F(CurlFrontFetch, EveryWindowInFlightAtOnceOverOneHttp2Connection) {
  struct Case {
    bool http2;
    int gather;
    std::string want_protocol;
    std::size_t want_connections;
  };
  const Case cases[] = {
      {true, static_cast<int>(k_windows), "h2", 1},
      {false, 6, "http/1.1", 6},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.want_protocol);
    RouteRule gathering;
    gathering.gather = c.gather;
    m_service.set_route("past", gathering);
    const auto server = front(c.http2);
    CurlTransport transport(m_ca.string());
    testing::ShiftEventLog log;
    const FetchOutcome outcome = fetch_ten_years(transport, server->base_url(), log);
    EXPECT_EQ(outcome.requests, k_windows + 1);
    EXPECT_EQ(outcome.failed, 0u);

    // The sign-in and every request of the fetch: on one connection (the
    // client's port names it) over HTTP/2, on six over HTTP/1.1.
    const auto requests = server->requests();
    EXPECT_EQ(requests.size(), k_windows + 2);
    std::set<int> connections;
    for (const auto& request : requests) {
      EXPECT_EQ(request.protocol, c.want_protocol);
      EXPECT_EQ(request.status, 200);
      connections.insert(request.client_port);
    }
    EXPECT_EQ(connections.size(), c.want_connections);
    EXPECT_EQ(server->client_handshakes(), c.want_connections);
  }
}

// A front that allows one stream at a time: the requests wait for it on one
// connection, rather than each opening its own, and a request waiting its
// turn there is not taken for a stalled one (every answer here takes half a
// second, and the last waits several times the stall time-out, with no
// retry to make up for a try cut off).
TEST_F(CurlFrontFetch, OneStreamAtATimeIsOneConnection) {
  struct Case {
    std::string name;
    calendar::LocalDateTime from;
    std::chrono::milliseconds delay;
    std::size_t requests;
  };
  const Case cases[] = {
      {"ten years", k_ten_years_ago, milliseconds(0), k_windows + 1},
      {"a year of slow answers", k_end - days(365), milliseconds(500), 8},
  };
  const auto server = front(true, {.streams = 1});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RouteRule slow;
    slow.delay = c.delay;
    m_service.set_route("past", slow);
    m_options.stall_timeout = milliseconds(1500);
    m_options.retry.max_retries = 0;
    const std::size_t handshakes = server->client_handshakes();
    CurlTransport transport(m_ca.string());
    PlivexClient client(transport, server->base_url(), m_options);
    ASSERT_TRUE(client.login("demo@plivex.example", "demo"));
    testing::ShiftEventLog log;
    const auto outcome = client.fetch_employee_actual_shifts(c.from, k_end, log);
    ASSERT_TRUE(outcome.has_value());
    EXPECT_EQ(outcome->requests, c.requests);
    EXPECT_EQ(outcome->failed, 0u);
    EXPECT_EQ(server->client_handshakes() - handshakes, 1u);
  }
  EXPECT_EQ(connections_of(*server), 2u);
}

// A front that ends each connection gracefully (GOAWAY) after 20 requests:
// the requests left move to one new connection each time, and none is
// refused on the way, so that each reaches the service once. A new
// connection learns how many streams it may carry a round trip after it is
// set up, which the latency proxy makes long enough to matter.
TEST_F(CurlFrontFetch, AGracefulGoawayMovesTheRestToOneNewConnection) {
  for (const int streams : {10, 1}) {
    SCOPED_TRACE(streams);
    const auto server = front(true, {.streams = streams, .requests = 20, .rtt_ms = 40});
    const std::size_t logged = m_service.requests().size();
    CurlTransport transport(m_ca.string());
    testing::ShiftEventLog log;
    const FetchOutcome outcome = fetch_ten_years(transport, server->base_url(), log);
    EXPECT_EQ(outcome.failed, 0u);
    EXPECT_EQ(m_service.requests().size() - logged, k_windows + 2);
    // 64 requests, 20 a connection: four, or one less when the front lets
    // a few more through than it said.
    EXPECT_GE(server->client_handshakes(), 3u);
    EXPECT_LE(server->client_handshakes(), 4u);
  }
}

// Every window answers 3 MiB against a budget of 4 MiB: over HTTP/1.1 the
// pool pauses transfers, over HTTP/2 it cancels them and sends them again.
// The records are what small answers give, and the budget held. Over
// HTTP/1.1, where each answer announces its length, none is sent twice:
// the answers after the first take only the room it leaves.
TEST_F(CurlFrontFetch, LargeAnswersAreHeldToTheBudget) {
  const calendar::LocalDateTime a_year_ago = k_end - days(365);  // seven windows
  constexpr std::size_t k_answer = 3 * 1024 * 1024;
  m_options.body_budget = 4 * 1024 * 1024;
  RouteRule large;
  large.generated = fake::GeneratedBody{
      k_answer, R"({"Date":"2026-01-02","ActualShiftHours":8,"ActualShiftText":"Big"})", true, 2};
  m_service.set_route("past", large);

  const auto server = front(true);
  for (const bool via_front : {false, true}) {
    SCOPED_TRACE(via_front ? "HTTP/2" : "HTTP/1.1");
    const std::size_t logged = m_service.requests().size();
    CurlTransport transport(m_ca.string());
    PlivexClient client(transport, via_front ? server->base_url() : m_service.base_url(),
                        m_options);
    ASSERT_TRUE(client.login("demo@plivex.example", "demo"));
    testing::ShiftEventLog log;
    const auto outcome = client.fetch_employee_actual_shifts(a_year_ago, k_end, log);
    ASSERT_TRUE(outcome.has_value());
    EXPECT_EQ(outcome->failed, 0u);
    EXPECT_GE(outcome->records, 14u);  // two a window, and the period's
    EXPECT_LE(outcome->most_held, m_options.body_budget + k_answer);
    EXPECT_LT(outcome->most_held, 7 * k_answer);
    if (!via_front) {
      EXPECT_EQ(m_service.requests().size() - logged, 9u);  // the sign-in, and each once
    }
  }
}

// The connection is opened while the password would be typed: the sign-in
// goes over it, over HTTP/2 and over HTTP/1.1 alike, and nothing was sent
// before the sign-in; over HTTP/2 the fetch then shares it too.
TEST_F(CurlFrontFetch, ASignInTakesTheConnectionOpenedAhead) {
  for (const bool http2 : {true, false}) {
    SCOPED_TRACE(http2 ? "HTTP/2" : "HTTP/1.1");
    const auto server = front(http2);
    CurlTransport transport(m_ca.string());
    transport.warm_up(server->base_url() + "/");
    for (int i = 0; i < 400 && server->client_handshakes() == 0; ++i) {
      std::this_thread::sleep_for(milliseconds(25));
    }
    ASSERT_EQ(server->client_handshakes(), 1u);
    // The front logs the handshake as the client finishes it; the client then
    // needs a moment to put the connection into its pool.
    std::this_thread::sleep_for(milliseconds(200));
    EXPECT_TRUE(server->requests().empty());
    const std::size_t logged = m_service.requests().size();

    PlivexClient client(transport, server->base_url(), m_options);
    ASSERT_TRUE(client.login("demo@plivex.example", "demo"));
    EXPECT_EQ(server->client_handshakes(), 1u);
    EXPECT_EQ(m_service.requests().size(), logged + 1);  // the sign-in, the first sent
    testing::ShiftEventLog log;
    const auto outcome = client.fetch_employee_actual_shifts(k_ten_years_ago, k_end, log);
    ASSERT_TRUE(outcome.has_value());
    EXPECT_EQ(outcome->failed, 0u);
    EXPECT_EQ(server->requests().size(), k_windows + 2);
    EXPECT_EQ(server->client_handshakes(), http2 ? 1u : 6u);
  }
}

}  // namespace
}  // namespace plivex::service::curl_front_fetch_test

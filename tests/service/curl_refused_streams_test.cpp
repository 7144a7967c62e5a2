// SPDX-License-Identifier: MIT
// A service that refuses HTTP/2 streams (RST_STREAM with REFUSED_STREAM), as
// one shedding load does: libcurl would send each refused request again by
// itself, on a new connection, five times over. Counted on the service's
// side, every request goes out as many times as the fetch's tries allow
// (a sign-in request twice), and the connections stay few.
#include <chrono>
#include <map>

#include <gtest/gtest.h>

#include "self_signed_cert.hpp"
#include "service/curl_transport.hpp"
#include "service/plivex_client.hpp"
#include "service/shift_event_log.hpp"
#include "support/refusing_peer.hpp"
#include "support/temp_dir.hpp"

namespace plivex::service {
namespace {

using namespace std::chrono;
using testing::RefusingPeer;

// A year up to the last day: seven windows, then the period.
const calendar::LocalDateTime k_end = local_days{2026y / 3 / 4} + 12h;
const calendar::LocalDateTime k_year_ago = k_end - days(365);
constexpr std::size_t k_requests = 8;
constexpr std::size_t k_tries = 3;  // the first, and RetryPolicy's two retries

class RefusedStreams : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::write_file(m_ca, m_cert.cert_pem());
    m_options.retry.first_delay = milliseconds(50);
  }

  // How often the peer was asked for each path.
  static std::map<std::string, std::size_t> asked(const RefusingPeer& peer) {
    std::map<std::string, std::size_t> times;
    for (const auto& request : peer.requests()) {
      ++times[request.path];
    }
    return times;
  }

  fake::SelfSignedCert m_cert = fake::make_self_signed_cert();
  testing::TempDir m_dir;
  std::filesystem::path m_ca = m_dir / "ca.pem";
  FetchOptions m_options;
};

TEST_F(RefusedStreams, EveryTryOfAShiftRequestGoesOutOnce) {
  // A refused stream makes libcurl give its connection up, so a try that
  // goes out after another was refused takes a new one: all at once, the
  // tries of a round mostly share one, but how many do depends on when each
  // goes out. Never more than one connection a try, though, at any pace.
  constexpr std::size_t k_most_connections = k_requests * k_tries;
  for (const std::size_t max_parallel : {std::size_t{0}, std::size_t{1}}) {
    SCOPED_TRACE(max_parallel);
    const RefusingPeer peer(m_cert.cert_pem(), m_cert.key_pem(), "^/(actualshifts|shifts)/");
    m_options.max_parallel = max_parallel;
    CurlTransport transport(m_ca.string());
    PlivexClient client(transport, peer.base_url(), m_options);
    ASSERT_TRUE(client.login("demo@plivex.example", "demo"));
    testing::ShiftEventLog log;
    const auto outcome = client.fetch_employee_actual_shifts(k_year_ago, k_end, log);
    ASSERT_TRUE(outcome.has_value());
    EXPECT_EQ(outcome->requests, k_requests);
    EXPECT_EQ(outcome->failed, k_requests);

    const auto times = asked(peer);
    EXPECT_EQ(times.size(), k_requests + 1);
    for (const auto& [path, sent] : times) {
      EXPECT_EQ(sent, path == "/login/application" ? 1u : k_tries) << path;
    }
    EXPECT_LE(peer.connections(), k_most_connections);
  }
}

// A sign-in request has no retries of its own: libcurl may send it once
// more, on a new connection, and each path then fails.
TEST_F(RefusedStreams, ASignInRequestGoesOutAtMostTwice) {
  const RefusingPeer peer(m_cert.cert_pem(), m_cert.key_pem(), ".");
  CurlTransport transport(m_ca.string());
  PlivexClient client(transport, peer.base_url(), m_options);
  EXPECT_FALSE(client.login("demo@plivex.example", "demo"));
  const std::map<std::string, std::size_t> want = {
      {"/login/application", 2}, {"/Login", 2}, {"/login", 2}};
  EXPECT_EQ(asked(peer), want);
  EXPECT_LE(peer.connections(), 6u);
  ASSERT_TRUE(client.no_answer_reason().has_value());
  EXPECT_NE(client.no_answer_reason()->find("refused"), std::string::npos);
}

}  // namespace
}  // namespace plivex::service

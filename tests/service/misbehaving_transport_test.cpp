// SPDX-License-Identifier: MIT
// CurlTransport against a service that hangs, drips, resets or floods: each
// ends as the right failure, and the client never waits past its time-out.
#include <thread>

#include <gtest/gtest.h>

#include "fake_plivex_service.hpp"
#include "service/curl_transport.hpp"
#include "support/temp_dir.hpp"

namespace plivex::service {
namespace {

using namespace std::chrono;
using fake::FakePlivexService;
using fake::GeneratedBody;
using fake::RouteRule;

class MisbehavingTransportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_service.start();
    testing::write_file(m_ca, m_service.cert_pem());
  }

  // Each call makes its own transport, so no connection carries over from one post to the next.
  TransportResult post(milliseconds timeout) {
    CurlTransport transport(m_ca.string());
    return transport.send({"POST",
                           m_service.base_url() + "/login/application",
                           {{"Content-Type", "application/json"}},
                           "{}",
                           timeout});
  }

  // Whether the service let go of every answer within a few seconds, as it
  // must once the client has hung up.
  bool service_lets_go() {
    // Polls up to 100 times with 50 ms between, so it sleeps for about 5 seconds at most and stops
    // as soon as the count is 0.
    for (int i = 0; i < 100 && m_service.answers_in_progress() > 0; ++i) {
      std::this_thread::sleep_for(milliseconds(50));
    }
    return m_service.answers_in_progress() == 0;
  }

  // Takes the rule by value, so a test can change its own copy and route it again.
  void route(RouteRule rule) { m_service.set_route("/login/application", std::move(rule)); }

  // m_ca is built from m_dir, so m_dir must be declared first.
  testing::TempDir m_dir;
  std::filesystem::path m_ca = m_dir / "ca.pem";
  FakePlivexService m_service;
};

// A successful answer also maps to `other`, so compare against a specific kind; expecting `other`
// would pass on success too.
TransportFailure failure_of(const TransportResult& result) {
  const auto* failure = std::get_if<TransportError>(&result);
  return failure != nullptr ? failure->kind : TransportFailure::other;
}

TEST_F(MisbehavingTransportTest, NoAnswerAtAllTimesOut) {
  RouteRule rule;
  rule.hang = true;
  route(rule);
  EXPECT_EQ(failure_of(post(milliseconds(500))), TransportFailure::timeout);
  EXPECT_TRUE(service_lets_go());
}

TEST_F(MisbehavingTransportTest, ByteByByteBodyTimesOutAndAFinishedOneArrives) {
  RouteRule rule;
  // 1002 bytes sent 200 ms apart take over three minutes. Bytes keep trickling in, so a limit on
  // silence alone would not end this; the 700 ms must cover the whole transfer.
  rule.body = std::string(1000, ' ') + "[]";
  rule.drip = milliseconds(200);
  route(rule);
  EXPECT_EQ(failure_of(post(milliseconds(700))), TransportFailure::timeout);
  EXPECT_TRUE(service_lets_go());

  rule.body = "[]";
  rule.drip = milliseconds(10);
  route(rule);
  const auto done = post(seconds(15));
  ASSERT_TRUE(std::holds_alternative<HttpResponse>(done));
  EXPECT_EQ(std::get<HttpResponse>(done).body, "[]");
}

TEST_F(MisbehavingTransportTest, ResetConnectionIsAConnectionFailure) {
  RouteRule rule;
  rule.reset = true;
  route(rule);
  EXPECT_EQ(failure_of(post(seconds(15))), TransportFailure::connection);
  // The request reached the log before the reset, and the single entry shows that the transport
  // did not retry by itself.
  EXPECT_EQ(m_service.requests().size(), 1u);
}

TEST_F(MisbehavingTransportTest, BodiesUpToTheRealLimitArriveWholeAndNoLarger) {
  struct Case {
    std::size_t bytes;
    bool want_whole;
  };
  // The limit is inclusive: exactly k_max_response_bytes arrives whole, and one byte more fails as
  // too_large.
  const Case cases[] = {
      {std::size_t{60} * 1024 * 1024, true},
      {k_max_response_bytes, true},
      {k_max_response_bytes + 1, false},
  };
  for (const auto& c : cases) {
    RouteRule rule;
    rule.generated = GeneratedBody{c.bytes, "0", true, 1};  // "[0" and blanks: cheap to make
    route(rule);
    // A long time-out, so that size and not speed decides the outcome.
    const auto result = post(seconds(60));
    if (c.want_whole) {
      ASSERT_TRUE(std::holds_alternative<HttpResponse>(result)) << c.bytes;
      EXPECT_EQ(std::get<HttpResponse>(result).body.size(), c.bytes);
    } else {
      EXPECT_EQ(failure_of(result), TransportFailure::too_large) << c.bytes;
    }
  }
}

}  // namespace
}  // namespace plivex::service

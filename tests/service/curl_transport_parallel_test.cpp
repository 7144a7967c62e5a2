// SPDX-License-Identifier: MIT
// Shift fetches through the real libcurl pool against the fake service:
// answers out of order, retries, stalls and the deadline.
#include <algorithm>
#include <atomic>
#include <map>
#include <set>
#include <thread>

#include <gtest/gtest.h>

#include "fake_plivex_service.hpp"
#include "service/curl_transport.hpp"
#include "service/plivex_client.hpp"
#include "service/shift_event_log.hpp"
#include "support/temp_dir.hpp"

namespace plivex::service::curl_transport_parallel_test {
namespace {

using namespace std::chrono;
using fake::FakePlivexService;
using fake::RouteRule;

// A year up to the fake's last day: seven windows, then the period.
const calendar::LocalDateTime k_end = local_days{2026y / 3 / 4} + 12h;
const calendar::LocalDateTime k_start = k_end - days(365);
const std::vector<std::string> k_windows = {"2026-03-04", "2026-01-03", "2025-11-04",
                                            "2025-09-05", "2025-07-07", "2025-05-08",
                                            "2025-03-09"};
constexpr std::string_view k_period = "/shifts/period/2025-03-04/2026-03-04";

std::string window_path(const std::string& day) { return "/actualshifts/past/" + day; }

// Passes everything on to a CurlTransport, counting the tries of each URL.
class CountingTransport : public Transport {
 public:
  explicit CountingTransport(const std::filesystem::path& ca) : m_curl(ca.string()) {}

  std::map<std::string, std::size_t> tries;  // by path, query included

  std::size_t concurrency() const override { return m_curl.concurrency(); }
  void use_budget(BodyBudget* budget) override { m_curl.use_budget(budget); }
  TransportResult send(const HttpRequest& request) override { return m_curl.send(request); }
  void submit(RequestTag tag, HttpRequest request) override {
    ++tries[request.url.substr(request.url.find('/', 8))];
    m_curl.submit(tag, std::move(request));
  }
  std::optional<Completion> next_completion(milliseconds max_wait) override {
    return m_curl.next_completion(max_wait);
  }
  void abandon_all() override { m_curl.abandon_all(); }

 private:
  CurlTransport m_curl;
};

class CurlParallelFetch : public ::testing::Test {
 protected:
  void SetUp() override {
    m_service.set_request_listener([this](const fake::LoggedRequest&) {
      // This request's answer is among those in progress.
      const int now = m_service.answers_in_progress();
      int seen = m_most_in_progress.load();
      while (now > seen && !m_most_in_progress.compare_exchange_weak(seen, now)) {
      }
    });
    m_service.start();
    testing::write_file(m_ca, m_service.cert_pem());
    // Short back-off, so that retries take a moment; the stall time-out is
    // shortened only where a test waits for it.
    m_options.retry.first_delay = milliseconds(50);
    m_options.stall_timeout = seconds(10);
  }

  // A client signed in over `transport` with m_options.
  PlivexClient signed_in(Transport& transport) {
    PlivexClient client(transport, m_service.base_url(), m_options);
    EXPECT_TRUE(client.login("demo@plivex.example", "demo"));
    return client;
  }

  struct Fetched {
    std::vector<std::string> events;
    FetchOutcome outcome;
    std::map<std::string, std::size_t> tries;  // by path
  };

  Fetched fetch_year() {
    CountingTransport transport(m_ca);
    PlivexClient client = signed_in(transport);
    testing::ShiftEventLog log;
    const auto outcome = client.fetch_employee_actual_shifts(k_start, k_end, log);
    EXPECT_TRUE(outcome.has_value());
    return {log.events, outcome.value_or(FetchOutcome{}), transport.tries};
  }

  // How often the service was asked for `path`.
  std::size_t asked_for(std::string_view path) const {
    const auto log = m_service.requests();
    return static_cast<std::size_t>(std::count_if(
        log.begin(), log.end(), [path](const auto& request) { return request.path == path; }));
  }

  // Whether the service let go of every answer within a few seconds, as it
  // must once the client has hung up.
  bool service_lets_go() {
    for (int i = 0; i < 100 && m_service.answers_in_progress() > 0; ++i) {
      std::this_thread::sleep_for(milliseconds(50));
    }
    return m_service.answers_in_progress() == 0;
  }

  void route_window(std::size_t window, RouteRule rule) {
    m_service.set_route("past/" + k_windows.at(window), std::move(rule));
  }

  testing::TempDir m_dir;
  std::filesystem::path m_ca = m_dir / "ca.pem";
  FakePlivexService m_service;
  std::atomic<int> m_most_in_progress{0};
  FetchOptions m_options;
};

// The newest windows answer last; the records still come as one request at
// a time gives them.
TEST_F(CurlParallelFetch, AnswersOutOfOrderGiveTheSequentialRecords) {
  for (std::size_t window = 0; window < 4; ++window) {
    RouteRule slow;
    slow.delay = milliseconds(400 - 100 * static_cast<int>(window));
    route_window(window, slow);
  }
  m_options.max_parallel = 1;
  const Fetched one_at_a_time = fetch_year();
  EXPECT_EQ(m_most_in_progress.load(), 1);

  m_options.max_parallel = 6;
  const Fetched parallel = fetch_year();
  EXPECT_GT(m_most_in_progress.load(), 1);

  EXPECT_EQ(parallel.events, one_at_a_time.events);
  EXPECT_EQ(parallel.outcome.requests, 8u);
  EXPECT_EQ(parallel.outcome.failed, 0u);
  EXPECT_GT(parallel.outcome.records, 100u);
  EXPECT_EQ(parallel.outcome.records, one_at_a_time.outcome.records);
}

// Lasting failures are tried once; a reset connection and a busy service
// three times. Each counts as one failed request.
TEST_F(CurlParallelFetch, CountsWhatFailsAndRetriesOnlyWhatMayPass) {
  RouteRule server_error;
  server_error.status = 500;
  route_window(0, server_error);
  RouteRule not_found;
  not_found.status = 404;
  route_window(1, not_found);
  RouteRule cut_short;
  cut_short.body = R"([{"Date": "2026-01-02", "ActualShiftHours": 8},)";
  route_window(2, cut_short);
  RouteRule reset;
  reset.reset = true;
  route_window(3, reset);
  RouteRule busy;
  busy.status = 503;
  busy.headers = {{"Retry-After", "0"}};
  m_service.set_route("period", busy);

  const Fetched fetched = fetch_year();
  EXPECT_EQ(fetched.outcome.requests, 8u);
  EXPECT_EQ(fetched.outcome.failed, 5u);
  EXPECT_GT(fetched.outcome.records, 0u);
  const std::map<std::string, std::size_t> want_tries = {
      {window_path(k_windows[0]), 1}, {window_path(k_windows[1]), 1},
      {window_path(k_windows[2]), 1}, {window_path(k_windows[3]), 3},
      {window_path(k_windows[4]), 1}, {window_path(k_windows[5]), 1},
      {window_path(k_windows[6]), 1}, {std::string(k_period), 3},
  };
  EXPECT_EQ(fetched.tries, want_tries);
  for (const auto& [path, tries] : want_tries) {
    // libcurl itself sends a request again when the reused connection it
    // went out on turns out closed, so a reset try may reach the service
    // more than once.
    if (path == window_path(k_windows[3])) {
      EXPECT_GE(asked_for(path), tries);
    } else {
      EXPECT_EQ(asked_for(path), tries) << path;
    }
  }
}

// Each window meets its trouble on its first tries only, and then answers.
TEST_F(CurlParallelFetch, PassingTroubleIsTriedAgainUntilItPasses) {
  RouteRule reset;
  reset.reset = true;
  reset.times = 2;
  route_window(0, reset);
  RouteRule busy;
  busy.status = 503;
  busy.headers = {{"Retry-After", "1"}};
  busy.times = 1;
  route_window(1, busy);
  RouteRule silent;
  silent.hang = true;
  silent.times = 1;
  route_window(2, silent);
  RouteRule too_many;
  too_many.status = 429;
  too_many.times = 2;
  m_service.set_route("period", too_many);
  m_options.stall_timeout = seconds(1);

  m_options.max_parallel = 1;
  const Fetched one_at_a_time = fetch_year();
  EXPECT_EQ(one_at_a_time.outcome.failed, 0u);
  // libcurl itself sends a request again once when the reused connection it
  // went out on turns out closed, which may use up the resets before a try
  // of ours does.
  EXPECT_GE(one_at_a_time.tries.at(window_path(k_windows[0])), 1u);
  EXPECT_LE(one_at_a_time.tries.at(window_path(k_windows[0])), 3u);
  EXPECT_EQ(one_at_a_time.tries.at(window_path(k_windows[1])), 2u);
  EXPECT_EQ(one_at_a_time.tries.at(window_path(k_windows[2])), 2u);
  EXPECT_EQ(one_at_a_time.tries.at(std::string(k_period)), 3u);

  // Untroubled, the same records come.
  for (const std::string& key : {"past/" + k_windows[0], "past/" + k_windows[1],
                                 "past/" + k_windows[2], std::string("period")}) {
    m_service.set_route(key, RouteRule{});
  }
  m_options.max_parallel = 6;
  const Fetched untroubled = fetch_year();
  EXPECT_EQ(one_at_a_time.events, untroubled.events);
  EXPECT_EQ(one_at_a_time.outcome.records, untroubled.outcome.records);
}

// A window that goes silent is cut off by the stall time-out and tried
// again, each time.
TEST_F(CurlParallelFetch, AStalledAnswerIsCutOff) {
  RouteRule silent;
  silent.hang = true;
  route_window(0, silent);
  m_options.stall_timeout = seconds(1);

  const Fetched fetched = fetch_year();
  EXPECT_EQ(fetched.outcome.failed, 1u);
  EXPECT_EQ(fetched.tries.at(window_path(k_windows[0])), 3u);
  EXPECT_TRUE(service_lets_go());
}

// An answer that trickles in, slower in all than the stall time-out but
// steadily, arrives whole at the first try. One request at a time, over the
// sign-in's connection, so that a busy machine cannot delay its first byte
// past the stall time-out.
TEST_F(CurlParallelFetch, ASlowAnswerIsNotCutOff) {
  RouteRule trickle;
  trickle.body = R"([{"Date": "2026-01-02", "ActualShiftHours": 8, "ActualShiftText": "Slow"}])" +
                 std::string(130, ' ');
  trickle.drip = milliseconds(20);  // 4 s in all, a byte each 20 ms
  route_window(1, trickle);
  m_options.stall_timeout = seconds(2);
  m_options.max_parallel = 1;

  const Fetched fetched = fetch_year();
  EXPECT_EQ(fetched.outcome.failed, 0u);
  EXPECT_EQ(fetched.tries.at(window_path(k_windows[1])), 1u);
  EXPECT_NE(std::find(fetched.events.begin(), fetched.events.end(),
                      R"([{"Date":"2026-01-02","ActualShiftHours":8,"ActualShiftText":"Slow"}])"),
            fetched.events.end());
}

// A service that accepts every request and never answers: the deadline
// ends the fetch, every request counted as failed, and the service sees the
// connections go.
TEST_F(CurlParallelFetch, TheDeadlineEndsAFetchThatGetsNoAnswer) {
  RouteRule silent;
  silent.hang = true;
  m_service.set_route("past", silent);
  m_service.set_route("period", silent);
  m_options.stall_timeout = seconds(30);
  m_options.deadline = milliseconds(1500);

  const Fetched fetched = fetch_year();
  EXPECT_EQ(fetched.outcome.requests, 8u);
  EXPECT_EQ(fetched.outcome.failed, 8u);
  EXPECT_EQ(fetched.outcome.records, 0u);
  EXPECT_TRUE(fetched.events.empty());
  EXPECT_TRUE(service_lets_go());
}

// The newest window drips a byte every half second, slower than anything
// else but never stalled, and holds up the two requests that would start
// after it over HTTP/1.1's six: at the deadline those three have failed,
// and the five that answered are handed over all the same.
TEST_F(CurlParallelFetch, ADrippingWindowLeavesWhatAnsweredAtTheDeadline) {
  RouteRule drip;
  drip.body = "[" + std::string(100, ' ') + "]";
  drip.drip = milliseconds(500);
  route_window(0, drip);
  m_options.deadline = seconds(3);

  const Fetched fetched = fetch_year();
  EXPECT_EQ(fetched.outcome.requests, 8u);
  EXPECT_EQ(fetched.outcome.failed, 3u);
  EXPECT_GT(fetched.outcome.records, 0u);
  EXPECT_EQ(std::count(fetched.events.begin(), fetched.events.end(), "end"), 5);
  EXPECT_EQ(fetched.tries.size(), 6u);  // the last window and the period never went out
  EXPECT_TRUE(service_lets_go());
}

// Sign-in and two fetches of ten years share the connections of one pool:
// as many as requests in flight over HTTP/1.1, one when one at a time.
TEST_F(CurlParallelFetch, OneRunReusesItsConnections) {
  const calendar::LocalDateTime ten_years_ago = k_end - days(3715);
  for (const std::size_t max_parallel : {std::size_t{1}, std::size_t{6}}) {
    m_options.max_parallel = max_parallel;
    const std::size_t logged_before = m_service.requests().size();
    CurlTransport transport(m_ca.string());
    PlivexClient client = signed_in(transport);
    for (int fetch = 0; fetch < 2; ++fetch) {
      testing::ShiftEventLog log;
      const auto outcome = client.fetch_employee_actual_shifts(ten_years_ago, k_end, log);
      ASSERT_TRUE(outcome.has_value());
      EXPECT_EQ(outcome->requests, 63u);
      EXPECT_EQ(outcome->failed, 0u);
    }
    const auto log = m_service.requests();
    std::set<int> connections;
    for (std::size_t i = logged_before; i < log.size(); ++i) {
      EXPECT_GT(log[i].connection, 0);
      connections.insert(log[i].connection);
    }
    EXPECT_EQ(log.size() - logged_before, 1u + 2 * 63);
    EXPECT_GE(connections.size(), 1u);
    EXPECT_LE(connections.size(), max_parallel) << max_parallel;
  }
}

}  // namespace
}  // namespace plivex::service::curl_transport_parallel_test

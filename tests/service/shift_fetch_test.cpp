// SPDX-License-Identifier: MIT
#include "service/shift_fetch.hpp"

#include <algorithm>
#include <thread>

#include <gtest/gtest.h>

#include "service/shift_event_log.hpp"
#include "service/simulated_transport.hpp"

namespace plivex::service::shift_fetch_test {
namespace {

using namespace std::chrono_literals;
using nlohmann::ordered_json;
using testing::SimulatedTransport;
using testing::Timed;

const std::string k_base = "https://plivex.test/r/";

// `count` requests whose records name them; each but the last falls back to
// "?q" on 401, as the past-shift windows do.
std::vector<ShiftRequest> numbered_requests(std::size_t count) {
  std::vector<ShiftRequest> requests;
  for (std::size_t i = 0; i < count; ++i) {
    const std::string url = k_base + std::to_string(i);
    std::optional<HttpRequest> fallback;
    if (i + 1 < count) {
      fallback = HttpRequest{"GET", url + "?q", {}, "", {}, {}};
    }
    requests.push_back({HttpRequest{"GET", url, {{"Accept", "application/json"}}, "", {}, {}},
                        fallback});
  }
  return requests;
}

// The request's number in numbered_requests().
std::size_t number_of(const HttpRequest& request) {
  return std::stoul(request.url.substr(k_base.size()));
}

std::string records_of(std::size_t number) {
  return ordered_json::array({{{"r", number}}}).dump();
}

TransportResult ok(std::size_t number) { return HttpResponse{200, records_of(number)}; }

// The hand-over of requests 0 .. count-1, each answered whole.
std::vector<std::string> handed_over_in_order(std::size_t count) {
  std::vector<std::string> events;
  for (std::size_t i = 0; i < count; ++i) {
    events.push_back(records_of(i));
    events.emplace_back("end");
  }
  return events;
}

struct Fetched {
  testing::ShiftEventLog log;
  FetchOutcome outcome;
};

class ShiftFetchTest : public ::testing::Test {
 protected:
  ShiftFetchTest() { m_options.clock = &m_transport.clock; }

  Fetched run(std::size_t count) {
    Fetched done;
    done.outcome = fetch_in_order(m_transport, numbered_requests(count), done.log, m_options, {});
    return done;
  }

  // Tries of request `number`, its fallback's included.
  std::size_t tries_of(std::size_t number) const {
    return static_cast<std::size_t>(std::count_if(
        m_transport.submitted.begin(), m_transport.submitted.end(),
        [number](const HttpRequest& request) { return number_of(request) == number; }));
  }

  SimulatedTransport m_transport;
  FetchOptions m_options;
};

// Later requests are answered first; the records still come in request
// order, and a request starts only when fewer than the window are in flight
// or answered and waiting for their turn: what the transport carries at
// once, capped by max_parallel.
TEST_F(ShiftFetchTest, HandsOverInRequestOrderWhateverTheArrivalOrder) {
  constexpr std::size_t k_count = 20;
  struct Case {
    std::size_t max_parallel;  // 0: no cap of the fetch's own
    std::size_t carries;       // what the transport carries at once
    std::size_t want_in_flight;
  };
  const Case cases[] = {
      {1, 100, 1}, {3, 100, 3}, {6, 100, 6}, {64, 100, k_count},
      {0, 100, k_count},  // every request at once over a multiplexed connection
      {0, 6, 6},          // a few connections' worth otherwise
      {64, 6, 6},         // the cap only lowers
  };
  for (const Case& c : cases) {
    const std::size_t max_parallel = c.max_parallel;
    const std::size_t want_in_flight = c.want_in_flight;
    SimulatedTransport transport;
    transport.carries = c.carries;
    transport.respond = [](const HttpRequest& request) {
      const std::size_t number = number_of(request);
      return Timed{ok(number), std::chrono::milliseconds((k_count - number) * 100 + number % 3)};
    };
    testing::ShiftEventLog log;
    transport.on_submit = [&](const HttpRequest& request) {
      EXPECT_LT(number_of(request), log.ends + want_in_flight) << max_parallel;
    };
    FetchOptions options;
    options.max_parallel = max_parallel;
    options.clock = &transport.clock;
    const FetchOutcome outcome =
        fetch_in_order(transport, numbered_requests(k_count), log, options, {});

    EXPECT_EQ(log.events, handed_over_in_order(k_count)) << max_parallel;
    EXPECT_EQ(transport.most_in_flight, want_in_flight) << max_parallel << " " << c.carries;
    EXPECT_EQ(outcome.requests, k_count);
    EXPECT_EQ(outcome.failed, 0u);
    EXPECT_EQ(outcome.records, k_count);
  }
}

TEST_F(ShiftFetchTest, OneAtATimeKeepsTheSequentialOrder) {
  m_options.max_parallel = 1;
  m_transport.respond = [](const HttpRequest& request) {
    const std::size_t number = number_of(request);
    if (number == 1 && request.url.find('?') == std::string::npos) {
      return Timed{HttpResponse{401, ""}, 5ms};
    }
    return Timed{ok(number), std::chrono::milliseconds(100 - number * 10)};
  };
  const Fetched done = run(4);
  std::vector<std::string> urls;
  for (const auto& request : m_transport.submitted) {
    urls.push_back(request.url.substr(k_base.size()));
  }
  EXPECT_EQ(urls, (std::vector<std::string>{"0", "1", "1?q", "2", "3"}));
  EXPECT_EQ(m_transport.most_in_flight, 1u);
  EXPECT_EQ(done.log.events, handed_over_in_order(4));
}

// What request 0 meets, try after try; request 1 (without a 401 fallback)
// answers at once.
TEST_F(ShiftFetchTest, RetriesPassingTroubleAndCountsWhatLasts) {
  struct Case {
    const char* name;
    std::vector<TransportResult> answers;  // to request 0's tries, in order
    std::size_t want_tries;
    bool want_failed;
  };
  const TransportResult reset = TransportError(TransportFailure::connection, "reset");
  const TransportResult timeout = TransportFailure::timeout;
  const auto status = [](long code) { return TransportResult(HttpResponse{code, ""}); };
  const Case cases[] = {
      {"reset twice, then answered", {reset, reset, ok(0)}, 3, false},
      {"three time-outs", {timeout, timeout, timeout}, 3, true},
      {"TLS failure, then answered", {TransportFailure::tls, ok(0)}, 2, false},
      {"429, then answered", {status(429), ok(0)}, 2, false},
      {"502, 504, then answered", {status(502), status(504), ok(0)}, 3, false},
      {"503 three times", {status(503), status(503), status(503)}, 3, true},
      {"certificate refused", {TransportFailure::certificate}, 1, true},
      {"body too large", {TransportFailure::too_large}, 1, true},
      {"500", {status(500)}, 1, true},
      {"404", {status(404)}, 1, true},
      {"200, cut short", {HttpResponse{200, R"([{"r":0},)"}}, 1, true},
      {"200, an object", {HttpResponse{200, R"({"r":0})"}}, 1, true},
      {"401, the query form answers", {status(401), ok(0)}, 2, false},
      {"401, the query form refused", {status(401), status(401)}, 2, true},
      {"401, the query form reset once", {status(401), reset, ok(0)}, 3, false},
      {"401, the query form times out", {status(401), timeout, timeout, timeout}, 4, true},
  };
  for (const auto& c : cases) {
    SimulatedTransport transport;
    std::size_t tried = 0;
    transport.respond = [&](const HttpRequest& request) {
      if (number_of(request) != 0) {
        return Timed{ok(number_of(request)), 1ms};
      }
      const std::size_t at = std::min(tried++, c.answers.size() - 1);
      return Timed{c.answers[at], 10ms};
    };
    FetchOptions options;
    options.clock = &transport.clock;
    testing::ShiftEventLog log;
    const FetchOutcome outcome = fetch_in_order(transport, numbered_requests(2), log, options, {});
    EXPECT_EQ(tried, c.want_tries) << c.name;
    EXPECT_EQ(outcome.failed, c.want_failed ? 1u : 0u) << c.name;
    EXPECT_EQ(outcome.records, c.want_failed ? 1u : 2u) << c.name;
    EXPECT_EQ(log.events.back(), "end") << c.name;  // request 1 is never held back
  }
}

// On the test's clock: tries wait the back-off, or what Retry-After asks up
// to its cap.
TEST_F(ShiftFetchTest, WaitsTheBackOffOrWhatTheServiceAsks) {
  struct Case {
    const char* name;
    TransportResult first;
    TransportResult second;
    std::vector<std::chrono::milliseconds> want_sent_at;
  };
  const TransportResult reset = TransportFailure::connection;
  const auto busy = [](std::string retry_after) {
    return TransportResult(HttpResponse{503, "", std::move(retry_after)});
  };
  const Case cases[] = {
      {"back-off", reset, reset, {0ms, 500ms, 1500ms}},
      {"Retry-After 3", busy("3"), ok(0), {0ms, 3000ms}},
      {"Retry-After 0", busy("0"), busy("2"), {0ms, 0ms, 2000ms}},
      {"Retry-After past the cap", busy("120"), ok(0), {0ms, 10'000ms}},
      {"Retry-After as a date", busy("Wed, 21 Oct 2015 07:28:00 GMT"), ok(0), {0ms, 500ms}},
  };
  for (const auto& c : cases) {
    SimulatedTransport transport;
    std::vector<std::chrono::milliseconds> sent_at;
    transport.respond = [&](const HttpRequest&) {
      sent_at.push_back(transport.clock.elapsed());
      return Timed{sent_at.size() == 1 ? c.first : c.second, 0ms};
    };
    FetchOptions options;
    options.clock = &transport.clock;
    testing::ShiftEventLog log;
    fetch_in_order(transport, numbered_requests(1), log, options, {});
    EXPECT_EQ(sent_at, c.want_sent_at) << c.name;
  }
}

// A service that stops answering: the deadline ends the whole fetch. What
// came whole before the hold-up is handed over; what is still outstanding
// has failed, and so have the answers queued behind it, which are never
// parsed.
TEST_F(ShiftFetchTest, GivesUpAtTheDeadline) {
  m_options.deadline = 60s;
  m_transport.respond = [](const HttpRequest& request) {
    const std::size_t number = number_of(request);
    if (number == 1 || number == 4) {
      return Timed{TransportFailure::timeout, 15s};  // each try stalls
    }
    if (number == 2) {
      return Timed{ok(number), std::chrono::hours(1)};  // never, in effect
    }
    return Timed{ok(number), 10ms};
  };
  const Fetched done = run(6);
  // What answered in full is handed over, before the deadline or after it.
  EXPECT_EQ(done.outcome.failed, 3u);
  EXPECT_EQ(done.outcome.records, 3u);
  EXPECT_EQ(done.log.events, (std::vector<std::string>{records_of(0), "end", records_of(3), "end",
                                                        records_of(5), "end"}));
  EXPECT_EQ(m_transport.clock.elapsed(), 60s);
  EXPECT_EQ(tries_of(1), 3u);  // sent at 0, 15.5 and 31.5 s; failed for good at 46.5 s
  EXPECT_EQ(m_transport.abandoned, 1u);
  // Each try may take what is left of the fetch's time, and stalls as set.
  for (const auto& request : m_transport.submitted) {
    EXPECT_LE(request.timeout, 60s);
    EXPECT_GT(request.timeout, 0s);
    EXPECT_EQ(request.stall_timeout, k_shift_stall_timeout);
  }
  EXPECT_EQ(m_transport.submitted.back().timeout, 60s - 31500ms);  // the last try of 1 or 4
}

// The answer whose turn is first would come after the deadline; those
// queued behind it came long before. It fails, and they are handed over in
// their order once the deadline has ended the waiting: a fetch in which one
// answer drips is partial, not lost.
TEST_F(ShiftFetchTest, AtTheDeadlineTheAnswersQueuedAreStillHandedOver) {
  m_options.deadline = 60s;
  m_transport.respond = [](const HttpRequest& request) {
    const std::size_t number = number_of(request);
    return Timed{ok(number), number == 0 ? 70s : 10ms};
  };
  const Fetched done = run(5);
  EXPECT_EQ(done.log.events,
            (std::vector<std::string>{records_of(1), "end", records_of(2), "end", records_of(3),
                                      "end", records_of(4), "end"}));
  EXPECT_EQ(done.outcome.failed, 1u);
  EXPECT_EQ(done.outcome.records, 4u);
  EXPECT_EQ(m_transport.clock.elapsed(), 60s);
  EXPECT_EQ(done.outcome.most_held, 4 * records_of(1).size());
}

TEST_F(ShiftFetchTest, ARetryThatCannotEndInTimeIsNotWaitedFor) {
  m_options.deadline = 5s;
  m_transport.respond = [](const HttpRequest&) {
    return Timed{HttpResponse{503, "", "8"}, 10ms};
  };
  const Fetched done = run(3);
  EXPECT_EQ(done.outcome.failed, 3u);
  EXPECT_EQ(m_transport.submitted.size(), 3u);
  EXPECT_LT(m_transport.clock.elapsed(), 5s);
}

TEST_F(ShiftFetchTest, ReportsProgressOnTheCallingThread) {
  m_transport.respond = [](const HttpRequest& request) {
    const std::size_t number = number_of(request);
    return number == 2 ? Timed{TransportFailure::connection, 30ms}
                       : Timed{ok(number), std::chrono::milliseconds(50 - number * 5)};
  };
  std::vector<std::pair<std::size_t, std::size_t>> calls;
  const auto caller = std::this_thread::get_id();
  testing::ShiftEventLog log;
  fetch_in_order(m_transport, numbered_requests(8), log, m_options,
                 [&](std::size_t done, std::size_t total) {
                   EXPECT_EQ(std::this_thread::get_id(), caller);
                   calls.emplace_back(done, total);
                 });
  ASSERT_EQ(calls.size(), 9u);  // the start, then each request once, retries aside
  for (std::size_t i = 0; i < calls.size(); ++i) {
    EXPECT_EQ(calls[i], std::make_pair(i, std::size_t{8}));
  }
}

}  // namespace
}  // namespace plivex::service::shift_fetch_test

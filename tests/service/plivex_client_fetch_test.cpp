// SPDX-License-Identifier: MIT
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "service/plivex_client.hpp"
#include "service/recording_transport.hpp"
#include "service/shift_event_log.hpp"
#include "service/simulated_transport.hpp"
#include "support/collected_shifts.hpp"

namespace plivex::service::plivex_client_fetch_test {
namespace {

using namespace std::chrono;
using nlohmann::ordered_json;
using testing::RecordingTransport;
using testing::reply;

const std::string k_base(testing::k_test_base);

calendar::LocalDateTime at(year_month_day date) { return local_days{date} + 9h; }

using EventLog = testing::ShiftEventLog;

TEST(PlivexClientFetch, NoTokenMeansNoOutcomeAndNoRequest) {
  RecordingTransport transport;
  PlivexClient client(transport, k_base);
  EventLog log;
  EXPECT_EQ(client.fetch_employee_actual_shifts(at(2026y / 1 / 1), at(2026y / 3 / 4), log),
            std::nullopt);
  EXPECT_TRUE(log.events.empty());
  EXPECT_TRUE(transport.requests.empty());
}

// Each response's records arrive on their own, in request order, so that the
// caller can fold them before the next request.
TEST(PlivexClientFetch, HandsOverEachResponseInArrivalOrder) {
  RecordingTransport transport;
  transport.replies = {reply(200, R"([{"n":1},{"n":2}])"),
                       reply(500),
                       reply(401),
                       reply(200, R"([{"n":3}])"),
                       reply(200, R"({"n":4})"),
                       reply(200, R"([{"n":5}])")};
  PlivexClient client = testing::signed_in_client(transport);
  EventLog log;
  // 200 days: four windows (one failing, one retried, one not an array), then the period.
  const auto outcome =
      client.fetch_employee_actual_shifts(at(2025y / 8 / 16), at(2026y / 3 / 4), log);
  EXPECT_EQ(log.events, (std::vector<std::string>{R"([{"n":1},{"n":2}])", "end", R"([{"n":3}])",
                                                  "end", "end, dropped", R"([{"n":5}])", "end"}));
  ASSERT_EQ(transport.requests.size(), 6u);
  ASSERT_TRUE(outcome.has_value());
  EXPECT_EQ(outcome->requests, 5u);
  EXPECT_EQ(outcome->failed, 2u);  // the 500 and the object
  EXPECT_EQ(outcome->records, 4u);

  const auto all = plivex::testing::collect_shifts(client, at(2025y / 8 / 16), at(2026y / 3 / 4));
  ASSERT_TRUE(all.has_value());
  EXPECT_TRUE(all->empty());  // the scripted replies are used up: every request fails
}

// A huge response reaches the caller a batch at a time, never whole; one cut
// short is dropped after the batches that came before the cut.
TEST(PlivexClientFetch, HandsOverALongResponseInBatches) {
  ordered_json records = ordered_json::array();
  for (std::size_t n = 0; n < 2 * k_records_per_batch + 1; ++n) {
    records.push_back({{"n", n}});
  }
  const std::string body = records.dump();
  const std::string cut_short = body.substr(0, body.size() - 1);

  RecordingTransport transport;
  transport.replies = {reply(200, body), reply(200, cut_short)};
  PlivexClient client = testing::signed_in_client(transport);
  EventLog log;
  // One window, then the period.
  client.fetch_employee_actual_shifts(at(2026y / 3 / 4), at(2026y / 3 / 4), log);
  const auto batch = [&records](std::size_t first, std::size_t count) {
    return ordered_json(
               std::vector<ordered_json>(records.begin() + first, records.begin() + first + count))
        .dump();
  };
  const std::size_t full = k_records_per_batch;
  EXPECT_EQ(log.events,
            (std::vector<std::string>{batch(0, full), batch(full, full), batch(2 * full, 1), "end",
                                      batch(0, full), batch(full, full), "end, dropped"}));

  transport.replies = {reply(200, body), reply(200, cut_short)};
  const auto shifts = plivex::testing::collect_shifts(client, at(2026y / 3 / 4), at(2026y / 3 / 4));
  ASSERT_TRUE(shifts.has_value());
  EXPECT_EQ(ordered_json(*shifts), records);
}

// Ten years in parallel, answered in a scrambled order and some windows
// failing, give the records, in the same order, and the counts that one
// request at a time gives.
TEST(PlivexClientFetch, ParallelFetchGivesWhatOneAtATimeGives) {
  const auto fetch = [](std::size_t max_parallel) {
    testing::SimulatedTransport transport;
    transport.respond = [](const HttpRequest& request) {
      const std::string path = request.url.substr(testing::k_test_base.size());
      const auto hash = std::hash<std::string>{}(path);
      // Each window waits its own while, so they finish in no useful order.
      const milliseconds latency((hash % 97) * 10);
      if (hash % 11 == 0) {
        return testing::Timed{reply(500), latency};
      }
      if (hash % 13 == 0 && request.url.find('?') == std::string::npos) {
        return testing::Timed{reply(401), latency};
      }
      const ordered_json records = {{{"path", path}, {"n", 1}}, {{"path", path}, {"n", 2}}};
      return testing::Timed{reply(200, records.dump()), latency};
    };
    FetchOptions options;
    options.max_parallel = max_parallel;
    options.clock = &transport.clock;
    PlivexClient client(transport, k_base, options);
    client.session_token = "tok";
    EventLog log;
    const auto outcome =
        client.fetch_employee_actual_shifts(at(2016y / 1 / 1), at(2026y / 3 / 4), log);
    EXPECT_EQ(transport.most_in_flight, max_parallel);
    return std::make_tuple(log.events, outcome->requests, outcome->failed, outcome->records);
  };

  const auto one_at_a_time = fetch(1);
  EXPECT_EQ(std::get<1>(one_at_a_time), 63u);  // 62 windows and the period
  EXPECT_GT(std::get<2>(one_at_a_time), 0u);
  EXPECT_EQ(fetch(6), one_at_a_time);
  EXPECT_EQ(fetch(63), one_at_a_time);
}

}  // namespace
}  // namespace plivex::service::plivex_client_fetch_test

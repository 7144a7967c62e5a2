// SPDX-License-Identifier: MIT
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "service/plivex_client.hpp"
#include "service/recording_transport.hpp"

namespace plivex::service {
namespace {

using namespace std::chrono;
using nlohmann::ordered_json;
using testing::RecordingTransport;
using testing::reply;

const std::string k_base(testing::k_test_base);

LocalDateTime at(year_month_day date) { return local_days{date} + 9h; }

// What the client hands over, as lines: each batch's records, and the end of
// each response.
class EventLog final : public ShiftSink {
 public:
  std::vector<std::string> events;

  void take(std::vector<ordered_json>&& records) override {
    events.push_back(ordered_json(std::move(records)).dump());
  }
  void end_response(bool complete) override {
    events.emplace_back(complete ? "end" : "end, dropped");
  }
};

TEST(PlivexClientFetch, NoTokenMeansFalseAndNoRequest) {
  RecordingTransport transport;
  PlivexClient client(transport, k_base);
  EventLog log;
  EXPECT_FALSE(client.fetch_employee_actual_shifts(at(2026y / 1 / 1), at(2026y / 3 / 4), log));
  EXPECT_TRUE(log.events.empty());
  EXPECT_TRUE(transport.requests.empty());
}

// Each response's records arrive on their own, in request order, so that the
// caller can fold them before the next request.
TEST(PlivexClientFetch, HandsOverEachResponseInArrivalOrder) {
  RecordingTransport transport;
  transport.replies = {reply(200, R"([{"n":1},{"n":2}])"), reply(500),
                       reply(401), reply(200, R"([{"n":3}])"), reply(200, R"({"n":4})"),
                       reply(200, R"([{"n":5}])")};
  PlivexClient client = testing::signed_in_client(transport);
  EventLog log;
  // 200 days: four windows (one failing, one retried, one not an array), then the period.
  EXPECT_TRUE(client.fetch_employee_actual_shifts(at(2025y / 8 / 16), at(2026y / 3 / 4), log));
  EXPECT_EQ(log.events,
            (std::vector<std::string>{R"([{"n":1},{"n":2}])", "end", R"([{"n":3}])", "end",
                                      "end, dropped", R"([{"n":5}])", "end"}));
  ASSERT_EQ(transport.requests.size(), 6u);

  const auto all = client.get_employee_actual_shifts(at(2025y / 8 / 16), at(2026y / 3 / 4));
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
    return ordered_json(std::vector<ordered_json>(records.begin() + first,
                                                  records.begin() + first + count))
        .dump();
  };
  const std::size_t full = k_records_per_batch;
  EXPECT_EQ(log.events,
            (std::vector<std::string>{batch(0, full), batch(full, full), batch(2 * full, 1),
                                      "end", batch(0, full), batch(full, full),
                                      "end, dropped"}));

  transport.replies = {reply(200, body), reply(200, cut_short)};
  const auto shifts = client.get_employee_actual_shifts(at(2026y / 3 / 4), at(2026y / 3 / 4));
  ASSERT_TRUE(shifts.has_value());
  EXPECT_EQ(ordered_json(*shifts), records);
}

}  // namespace
}  // namespace plivex::service

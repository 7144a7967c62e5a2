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

std::vector<std::string> fetch_batches(PlivexClient& client, LocalDateTime start,
                                       LocalDateTime end, bool* signed_in = nullptr) {
  std::vector<std::string> batches;
  const bool answered = client.fetch_employee_actual_shifts(
      start, end, [&](std::vector<ordered_json>&& records) {
        batches.push_back(ordered_json(std::move(records)).dump());
      });
  if (signed_in != nullptr) {
    *signed_in = answered;
  }
  return batches;
}

TEST(PlivexClientFetch, NoTokenMeansFalseAndNoRequest) {
  RecordingTransport transport;
  PlivexClient client(transport, k_base);
  bool signed_in = true;
  EXPECT_TRUE(fetch_batches(client, at(2026y / 1 / 1), at(2026y / 3 / 4), &signed_in).empty());
  EXPECT_FALSE(signed_in);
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
  bool signed_in = false;
  // 200 days: four windows (one failing, one retried, one not an array), then the period.
  const auto batches = fetch_batches(client, at(2025y / 8 / 16), at(2026y / 3 / 4), &signed_in);
  EXPECT_TRUE(signed_in);
  EXPECT_EQ(batches, (std::vector<std::string>{R"([{"n":1},{"n":2}])", R"([{"n":3}])", "[]",
                                               R"([{"n":5}])"}));
  ASSERT_EQ(transport.requests.size(), 6u);

  const auto all = client.get_employee_actual_shifts(at(2025y / 8 / 16), at(2026y / 3 / 4));
  ASSERT_TRUE(all.has_value());
  EXPECT_TRUE(all->empty());  // the scripted replies are used up: every request fails
}

// A huge response reaches the caller a batch at a time, never whole.
TEST(PlivexClientFetch, HandsOverALongResponseInBatches) {
  RecordingTransport transport;
  const std::size_t record_count = 2 * k_records_per_batch + 1;
  ordered_json records = ordered_json::array();
  for (std::size_t n = 0; n < record_count; ++n) {
    records.push_back({{"n", n}});
  }
  transport.replies = {reply(200, records.dump())};
  PlivexClient client = testing::signed_in_client(transport);
  std::vector<std::size_t> batch_sizes;
  std::size_t next = 0;
  client.fetch_employee_actual_shifts(
      at(2026y / 3 / 4), at(2026y / 3 / 4), [&](std::vector<ordered_json>&& batch) {
        batch_sizes.push_back(batch.size());
        for (const auto& record : batch) {
          EXPECT_EQ(record["n"], next++);
        }
      });
  // The past-shift window answers them all; the period request fails.
  EXPECT_EQ(batch_sizes, (std::vector<std::size_t>{k_records_per_batch, k_records_per_batch, 1}));
  EXPECT_EQ(next, record_count);
}

}  // namespace
}  // namespace plivex::service

// SPDX-License-Identifier: MIT
// Every request in flight at once, large answers, and memory bounded by
// bytes: a fetch never holds more than its budget besides the answer whose
// turn is next (answers queued before it make room for it), keeps the order
// and folds everything.
#include <gtest/gtest.h>

#include "service/shift_event_log.hpp"
#include "service/shift_fetch.hpp"
#include "service/streaming_transport.hpp"

namespace plivex::service::shift_fetch_budget_test {
namespace {

using namespace std::chrono_literals;
using nlohmann::ordered_json;
using testing::StreamingTransport;

const std::string k_base = "https://plivex.test/r/";
// The unit of the answers' sizes and of the budgets.
constexpr std::size_t k_unit = 64 * 1024;

std::size_t number_of(const HttpRequest& request) {
  return std::stoul(request.url.substr(k_base.size()));
}

std::string records_of(std::size_t number) {
  return ordered_json::array({{{"r", number}}}).dump();
}

std::vector<ShiftRequest> numbered_requests(std::size_t count) {
  std::vector<ShiftRequest> requests;
  for (std::size_t i = 0; i < count; ++i) {
    requests.push_back({HttpRequest{"GET", k_base + std::to_string(i), {}, "", {}, {}}, {}});
  }
  return requests;
}

TEST(ShiftFetchBudget, HoldsNoMoreThanTheBudgetKeepsTheOrderAndFoldsEverything) {
  struct Case {
    const char* name;
    bool cancels;    // as over HTTP/2; else paused, as over HTTP/1.1
    bool announces;  // each answer's length known at its first piece
    std::size_t budget;
    std::vector<std::size_t> sizes;  // of each answer, in units
  };
  const Case cases[] = {
      {"paused, every answer larger than the room left", false, false, 8 * k_unit,
       std::vector<std::size_t>(20, 3)},
      {"dropped and sent again", true, false, 8 * k_unit, std::vector<std::size_t>(20, 3)},
      {"paused, one answer larger than the whole budget", false, false, 4 * k_unit,
       {1, 2, 9, 1, 1, 1, 1, 2}},
      {"dropped, one answer larger than the whole budget", true, false, 4 * k_unit,
       {1, 2, 9, 1, 1, 1, 1, 2}},
      {"paused, lengths announced", false, true, 8 * k_unit, std::vector<std::size_t>(20, 3)},
      {"paused, lengths announced, one larger than the whole budget", false, true, 4 * k_unit,
       {1, 2, 9, 1, 1, 1, 1, 2}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    StreamingTransport transport;
    transport.cancels = c.cancels;
    transport.announces = c.announces;
    transport.piece = k_unit / 4;
    // The records, padded with blanks to the answer's size.
    transport.body_of = [&c](const HttpRequest& request) {
      std::string body = records_of(number_of(request));
      body.resize(c.sizes.at(number_of(request)) * k_unit, ' ');
      return body;
    };
    // The later requests are answered first.
    transport.latency_of = [&c](const HttpRequest& request) {
      return std::chrono::milliseconds((c.sizes.size() - number_of(request)) * 20);
    };
    FetchOptions options;
    options.clock = &transport.clock;
    options.body_budget = c.budget;
    options.deadline = std::chrono::hours(1);
    testing::ShiftEventLog log;
    const FetchOutcome outcome =
        fetch_in_order(transport, numbered_requests(c.sizes.size()), log, options, {});

    std::vector<std::string> want;
    for (std::size_t i = 0; i < c.sizes.size(); ++i) {
      want.push_back(records_of(i));
      want.emplace_back("end");
    }
    EXPECT_EQ(log.events, want);
    EXPECT_EQ(outcome.failed, 0u);
    EXPECT_EQ(outcome.records, c.sizes.size());
    EXPECT_LE(transport.most_held_besides_first, c.budget);
    // The later answers come first and are queued; the first then takes
    // their room, a piece past the budget at most.
    const std::size_t largest = *std::max_element(c.sizes.begin(), c.sizes.end()) * k_unit;
    EXPECT_LE(outcome.most_held, std::max(c.budget, largest) + transport.piece);
    EXPECT_GT(transport.holdups, 0u);  // the budget did hold answers up
    EXPECT_EQ(transport.held_at_release, 0u);
    EXPECT_TRUE(transport.resent > 0 || !c.cancels);
    // Each is sent again for room once at the most, when its turn has come.
    EXPECT_LE(transport.resent, c.sizes.size());
  }
}

// Answers that come in request order, each announcing its length: the later
// ones take only the room that the earlier ones leave, so that a paused
// answer waits with nothing dropped and none is sent twice. Unannounced,
// the first takes the room the others took, and they are sent again.
TEST(ShiftFetchBudget, AnnouncedLengthsLeaveTheEarlierAnswersTheirRoom) {
  for (const bool announces : {true, false}) {
    SCOPED_TRACE(announces);
    StreamingTransport transport;
    transport.announces = announces;
    transport.piece = k_unit / 4;
    transport.body_of = [](const HttpRequest& request) {
      std::string body = records_of(number_of(request));
      body.resize(3 * k_unit, ' ');
      return body;
    };
    transport.latency_of = [](const HttpRequest& request) {
      return std::chrono::milliseconds(number_of(request) * 5);
    };
    FetchOptions options;
    options.clock = &transport.clock;
    options.body_budget = 8 * k_unit;
    options.deadline = std::chrono::hours(1);
    testing::ShiftEventLog log;
    const FetchOutcome outcome = fetch_in_order(transport, numbered_requests(12), log, options, {});
    EXPECT_EQ(outcome.failed, 0u);
    EXPECT_EQ(outcome.records, 12u);
    // Unannounced, the first grows a piece past the budget before the
    // others make room.
    EXPECT_LE(outcome.most_held, options.body_budget + (announces ? 0 : transport.piece));
    EXPECT_GT(transport.holdups, 0u);
    EXPECT_EQ(transport.resent == 0, announces) << transport.resent;
  }
}

}  // namespace
}  // namespace plivex::service::shift_fetch_budget_test

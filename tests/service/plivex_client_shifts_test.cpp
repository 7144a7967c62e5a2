// SPDX-License-Identifier: MIT
#include "service/plivex_client.hpp"
#include "support/collected_shifts.hpp"

#include <gtest/gtest.h>

#include "service/recording_transport.hpp"

namespace plivex::service::plivex_client_shifts_test {
namespace {

using namespace std::chrono;
using nlohmann::ordered_json;
using testing::paths_of;
using testing::RecordingTransport;
using testing::reply;

// Checks which requests a client sends for a span of shifts and what it collects from the answers.
// Each test scripts a RecordingTransport, runs collect_shifts over a start and an end, then
// compares the recorded requests and the collected records with literal lists. Windows go out
// newest first, 60 days apart, and one period request follows them. The transport must be scripted
// before collect_shifts is called, and it answers one request at a time, so request order is also
// answer order.
const std::string k_base(testing::k_test_base);

// Two calls that leave the time of day at its default differ by a whole number of days, so a span
// such as 3 January to 4 March 2026 is exactly 60 days. Tests that need a part of a day pass their
// own time.
calendar::LocalDateTime at(year_month_day date,
                           microseconds time_of_day = 10h + 15min + 30s + 123456us) {
  return local_days{date} + time_of_day;
}

// Compared as a whole, so a missing header fails the test and so does an extra one. The token
// travels under two names.
const Headers k_token_headers = {
    {"x-plivex-token", "tok"}, {"securitytoken", "tok"}, {"Accept", "application/json"}};

TEST(PlivexClientShifts, NoTokenMeansNoResultAndNoRequest) {
  RecordingTransport transport;
  // No session_token is set on this client, which is what makes the result nullopt rather than an
  // empty list.
  PlivexClient client(transport, k_base);
  EXPECT_EQ(plivex::testing::collect_shifts(client, at(2026y / 1 / 1), at(2026y / 3 / 4)),
            std::nullopt);
  EXPECT_TRUE(transport.requests.empty());
}

// From 2025-03-04 to 2026-03-04 is 365 days: 365 / 60 gives 6 whole steps, and with the window at
// the end date itself that makes 7. The oldest window is dated 360 days before the end.
TEST(PlivexClientShifts, YearPeriodSendsSevenWindowsThenThePeriod) {
  RecordingTransport transport;
  int served = 0;
  // Numbers the answers as they are served, so that the records show at the end whether the order
  // was kept.
  transport.respond = [&](const HttpRequest&) {
    ++served;
    return reply(200, ordered_json::array({{{"n", served}}}).dump());
  };
  PlivexClient client = testing::signed_in_client(transport);

  const auto shifts = plivex::testing::collect_shifts(client, at(2025y / 3 / 4), at(2026y / 3 / 4));

  const std::vector<std::string> want = {
      "/actualshifts/past/2026-03-04", "/actualshifts/past/2026-01-03",
      "/actualshifts/past/2025-11-04", "/actualshifts/past/2025-09-05",
      "/actualshifts/past/2025-07-07", "/actualshifts/past/2025-05-08",
      "/actualshifts/past/2025-03-09", "/shifts/period/2025-03-04/2026-03-04"};
  EXPECT_EQ(paths_of(transport), want);
  for (const auto& request : transport.requests) {
    EXPECT_EQ(request.method, "GET");
    EXPECT_EQ(request.headers, k_token_headers);
    EXPECT_EQ(request.body, "");
    // No time passes on the test's clock: each may take the whole fetch's time.
    EXPECT_EQ(request.timeout, k_fetch_deadline);
    EXPECT_EQ(request.stall_timeout, k_shift_stall_timeout);
  }
  ASSERT_TRUE(shifts.has_value());
  ASSERT_EQ(shifts->size(), 8u);
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ((*shifts)[static_cast<std::size_t>(i)]["n"], i + 1);  // arrival order
  }
}

// The count is the number of whole 60-day steps in the span, plus one. 59 days 23 hours still
// gives 1 window and 60 days gives 2, while a start even an hour past the end gives none.
TEST(PlivexClientShifts, WindowCountFollowsWholeDays) {
  struct Case {
    calendar::LocalDateTime start;
    calendar::LocalDateTime end;
    std::size_t want_windows;
  };
  const Case cases[] = {
      {at(2026y / 3 / 4), at(2026y / 3 / 4), 1},
      {at(2026y / 2 / 2, 0h), at(2026y / 3 / 4, 5h), 1},    // 30 days 5 hours
      {at(2026y / 1 / 3, 1h), at(2026y / 3 / 4, 0h), 1},    // just short of 60 days
      {at(2026y / 1 / 3), at(2026y / 3 / 4), 2},            // exactly 60 days
      {at(2026y / 3 / 4, 11h), at(2026y / 3 / 4, 10h), 0},  // start an hour after the end
  };
  for (const auto& c : cases) {
    RecordingTransport transport;
    transport.respond = [](const HttpRequest&) { return reply(200, "[]"); };
    PlivexClient client = testing::signed_in_client(transport);
    plivex::testing::collect_shifts(client, c.start, c.end);
    // The added one is the period request, sent even when there are no windows.
    EXPECT_EQ(transport.requests.size(), c.want_windows + 1) << c.want_windows;
  }
}

TEST(PlivexClientShifts, StartAfterEndSendsOnlyThePeriodRequest) {
  RecordingTransport transport;
  transport.replies = {reply(200, R"([{"a":1}])")};
  PlivexClient client = testing::signed_in_client(transport);
  const auto shifts =
      plivex::testing::collect_shifts(client, at(2026y / 3 / 10), at(2026y / 3 / 4));
  EXPECT_EQ(paths_of(transport), std::vector<std::string>{"/shifts/period/2026-03-10/2026-03-04"});
  EXPECT_EQ(shifts, (std::vector<ordered_json>{{{"a", 1}}}));
}

// The span of 62 days gives two windows. With a retry for each and a single period request, that
// makes the five requests, and each retry directly follows the request it repeats.
TEST(PlivexClientShifts, UnauthorisedWindowIsRetriedOnceWithTheTokenInTheQuery) {
  RecordingTransport transport;
  transport.replies = {reply(401), reply(200, R"([{"r":1},{"r":2}])"),  // window 1: retry works
                       reply(401), reply(401),                          // window 2: retry refused
                       reply(401)};                                     // period: no retry
  PlivexClient client(transport, k_base, testing::options_on(transport));
  // Holds characters that must be percent-encoded in a query: the space becomes %20, the plus %2B,
  // and é its two UTF-8 bytes, %C3%A9.
  client.session_token = "a b+/=é";

  const auto shifts = plivex::testing::collect_shifts(client, at(2026y / 1 / 1), at(2026y / 3 / 4));

  ASSERT_EQ(transport.requests.size(), 5u);
  const HttpRequest& retry = transport.requests[1];
  EXPECT_EQ(retry.method, "GET");
  EXPECT_EQ(retry.url,
            "https://plivex.test/actualshifts/past/2026-03-04?securitytoken=a%20b%2B%2F%3D%C3%A9");
  // The retry carries the token in the URL alone, without even the Accept header.
  EXPECT_TRUE(retry.headers.empty());
  EXPECT_EQ(retry.timeout, k_fetch_deadline);
  EXPECT_EQ(retry.stall_timeout, k_shift_stall_timeout);
  EXPECT_EQ(transport.requests[3].url,
            "https://plivex.test/actualshifts/past/2026-01-03?securitytoken=a%20b%2B%2F%3D%C3%A9");
  EXPECT_EQ(transport.requests[4].url, "https://plivex.test/shifts/period/2026-01-01/2026-03-04");
  EXPECT_EQ(shifts, (std::vector<ordered_json>{{{"r", 1}}, {{"r", 2}}}));
}

TEST(PlivexClientShifts, FailedOrOddAnswersAddNothingAndTheRestGoesOn) {
  RecordingTransport transport;
  const auto timeouts = {TransportResult(TransportFailure::timeout),
                         TransportResult(TransportFailure::timeout),
                         TransportResult(TransportFailure::timeout)};
  // Keyed by path, so each answer stays with its window however the retries fall. A queue that
  // runs out answers with a connection failure, which would add tries and upset the count below.
  transport.by_path = {
      {"/actualshifts/past/2026-03-04", {reply(500, R"([{"bad":1}])")}},
      {"/actualshifts/past/2026-01-03", timeouts},                    // every try of three
      {"/actualshifts/past/2025-11-04", {reply(200, R"({"a":1})")}},  // an object, not an array
      {"/actualshifts/past/2025-09-05", {reply(200, "not json")}},
      {"/actualshifts/past/2025-07-07", {reply(200, "")}},
      {"/actualshifts/past/2025-05-08", {reply(200, R"([{"w":6}])")}},
      {"/actualshifts/past/2025-03-09", {reply(200, R"([{"w":7}])")}},
      {"/shifts/period/2025-03-04/2026-03-04", {reply(200, R"([{"p":1}])")}},
  };
  PlivexClient client = testing::signed_in_client(transport);
  const auto shifts = plivex::testing::collect_shifts(client, at(2025y / 3 / 4), at(2026y / 3 / 4));
  // Seven paths are asked once and the one that times out three times: 7 + 3 = 10. The 500 and the
  // unusable 200 answers are not tried again.
  EXPECT_EQ(transport.requests.size(), 10u);
  EXPECT_EQ(shifts, (std::vector<ordered_json>{{{"w", 6}}, {{"w", 7}}, {{"p", 1}}}));
}

TEST(PlivexClientShifts, EverythingFailingGivesAnEmptyList) {
  RecordingTransport transport;  // an empty script answers every request with a failure
  PlivexClient client = testing::signed_in_client(transport);
  const auto shifts = plivex::testing::collect_shifts(client, at(2025y / 3 / 4), at(2026y / 3 / 4));
  EXPECT_EQ(transport.requests.size(), 8u * 3);  // each tried three times
  // A signed-in client whose requests all fail still returns a list, which keeps this case apart
  // from having no token.
  ASSERT_TRUE(shifts.has_value());
  EXPECT_TRUE(shifts->empty());
}

}  // namespace
}  // namespace plivex::service::plivex_client_shifts_test

// SPDX-License-Identifier: MIT
// Pacing a new HTTP/2 connection: once the service has kept requests
// waiting for a stream, a connection being set up gets one request until an
// answer has begun on it.
#include "service/stream_pacing.hpp"

#include <vector>

#include <gtest/gtest.h>

namespace plivex::service {
namespace {

struct Round {
  PacingSeen seen;
  Pacing want;
};

TEST(StreamPacing, ParksTheRestWhileANewConnectionLearnsItsLimit) {
  struct Case {
    const char* name;
    std::vector<Round> rounds;
  };
  const Case cases[] = {
      // Every request waits for a new connection, and the service has
      // shown no limit (all were carried at once, or refused at once).
      {"no limit shown", {{{.connected = 8}, Pacing::none}, {{.waiting = 8}, Pacing::none}}},
      {"a limit, then a new connection",
       {{{.connected = 1, .waiting = 7}, Pacing::none},
        {{.waiting = 7}, Pacing::park_all_but_earliest},
        {{.connected = 1, .parked = true}, Pacing::none},  // sent, not yet answered
        {{.connected = 1, .answered = true, .parked = true}, Pacing::unpark_all}}},
      {"the request sent ahead ends unanswered",
       {{{.connected = 1, .waiting = 3}, Pacing::none},
        {{.waiting = 3}, Pacing::park_all_but_earliest},
        {{.parked = true}, Pacing::unpark_earliest}}},
      {"one waiting is not parked",
       {{{.connected = 1, .waiting = 1}, Pacing::none}, {{.waiting = 1}, Pacing::none}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    StreamPacing pacing;
    for (const auto& round : c.rounds) {
      EXPECT_EQ(pacing.after_round(round.seen), round.want);
    }
  }
}

}  // namespace
}  // namespace plivex::service

// SPDX-License-Identifier: MIT
#include "service/retry_policy.hpp"

#include <gtest/gtest.h>

namespace plivex::service {
namespace {

using namespace std::chrono_literals;

// The body stays the same because the cases turn on the status and the Retry-After text alone. An
// empty text stands for a response without that header.
HttpResponse answer(long status, std::string retry_after = {}) {
  return HttpResponse{status, "[]", std::move(retry_after)};
}

// Being a server error is not enough: 502, 503 and 504 are retried, but 500 and 501 are not.
// Likewise a TLS failure is retried, but a certificate failure is not.
TEST(RetryPolicy, RetriesNoAnswerAndBusyServicesOnly) {
  struct Case {
    const char* name;
    TransportResult result;
    bool want;
  };
  const Case cases[] = {
      {"connection", TransportFailure::connection, true},
      {"time-out", TransportFailure::timeout, true},
      {"TLS", TransportFailure::tls, true},
      {"certificate", TransportFailure::certificate, false},
      {"too large", TransportFailure::too_large, false},
      {"other", TransportFailure::other, false},
      {"429", answer(429), true},
      {"502", answer(502), true},
      {"503", answer(503), true},
      {"504", answer(504), true},
      {"200", answer(200), false},
      {"401", answer(401), false},
      {"404", answer(404), false},
      {"500", answer(500), false},
      {"501", answer(501), false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(is_transient(c.result), c.want) << c.name;
  }
}

// Blanks around the number are dropped, but a sign, a fraction or a unit makes the value
// unreadable. A number too large to hold becomes the longest duration instead of nullopt, so it
// still counts as a request to wait.
TEST(RetryPolicy, ReadsRetryAfterInSecondsOnly) {
  struct Case {
    std::string_view value;
    std::optional<std::chrono::seconds> want;
  };
  const Case cases[] = {
      {"0", 0s},
      {"3", 3s},
      {" 120 ", 120s},
      {"99999999999999999999999", std::chrono::seconds::max()},
      {"", std::nullopt},
      {"-1", std::nullopt},
      {"+1", std::nullopt},
      {"1.5", std::nullopt},
      {"2 s", std::nullopt},
      {"Wed, 21 Oct 2015 07:28:00 GMT", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(parse_retry_after(c.value), c.want) << c.value;
  }
}

TEST(RetryPolicy, WaitsWhatTheServiceAsksUpToTheCapElseBacksOff) {
  // The waits below follow from the policy's default values, so changing a default means changing
  // them too.
  const RetryPolicy policy;
  struct Case {
    int retry;
    TransportResult result;
    std::chrono::milliseconds want;
  };
  // Retries count from 1 and the back-off doubles: 500 ms, then 1000 ms. A readable Retry-After
  // replaces it even when shorter, so "0" on retry 2 gives no wait. Waits stop at 10 s, and the
  // cap must be applied before the longest duration is turned into milliseconds, which would
  // overflow.
  const Case cases[] = {
      {1, TransportFailure::connection, 500ms},
      {2, TransportFailure::connection, 1000ms},
      {1, answer(503), 500ms},
      {1, answer(503, "2"), 2000ms},
      {2, answer(429, "0"), 0ms},
      {1, answer(503, "10"), 10'000ms},
      {1, answer(503, "3600"), 10'000ms},
      {1, answer(503, "99999999999999999999999"), 10'000ms},
      {2, answer(503, "Wed, 21 Oct 2015 07:28:00 GMT"), 1000ms},
  };
  for (const auto& c : cases) {
    // Null for a transport failure, which has no Retry-After to print.
    const auto* response = std::get_if<HttpResponse>(&c.result);
    EXPECT_EQ(retry_delay(policy, c.retry, c.result), c.want)
        << "retry " << c.retry << ", Retry-After " << (response ? response->retry_after : "-");
  }
}

}  // namespace
}  // namespace plivex::service

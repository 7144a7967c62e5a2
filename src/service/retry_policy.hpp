// SPDX-License-Identifier: MIT
#pragma once

#include <chrono>
#include <optional>
#include <string_view>

#include "service/transport.hpp"

namespace plivex::service {

// When a shift request that met a passing trouble is sent again.
struct RetryPolicy {
  int max_retries = 2;                          // tries after the first
  std::chrono::milliseconds first_delay{500};   // before the first retry; doubled for each next
  std::chrono::milliseconds max_retry_after{10'000};  // the longest Retry-After honoured
};

// Whether `result` may pass if the request is sent again: no answer (a
// refused or reset connection, a time-out, a TLS failure other than the
// certificate), or 429, 502, 503 or 504. Never an oversized body, a refused
// certificate or any other status.
bool is_transient(const TransportResult& result);

// The seconds of a Retry-After value in its delta-seconds form ("120");
// std::nullopt for anything else, the HTTP-date form included.
std::optional<std::chrono::seconds> parse_retry_after(std::string_view value);

// How long to wait before retry number `retry` (1 for the first) after
// `result`: the service's Retry-After, at most policy.max_retry_after, else
// the policy's doubling back-off.
std::chrono::milliseconds retry_delay(const RetryPolicy& policy, int retry,
                                      const TransportResult& result);

}  // namespace plivex::service

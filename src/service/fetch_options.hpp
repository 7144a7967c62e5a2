// SPDX-License-Identifier: MIT
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>

#include "service/body_budget.hpp"
#include "service/fetch_clock.hpp"
#include "service/retry_policy.hpp"

namespace plivex::service {

// No cap of the fetch's own on the requests in flight at once: as many as
// the transport carries at once (Transport::concurrency), every window of a
// period over HTTP/2.
inline constexpr std::size_t k_default_max_parallel = 0;
// A shift request that receives no byte for this long has failed: a silent
// service, told apart from a large answer arriving slowly.
inline constexpr std::chrono::milliseconds k_shift_stall_timeout{15'000};
// A whole fetch, retries included, gives up this long after it began.
inline constexpr std::chrono::milliseconds k_fetch_deadline{60'000};

// How a fetch of shift records runs.
struct FetchOptions {
  // Most requests in flight or answered and waiting for their turn, together;
  // 1 sends one request at a time, 0 as many as the transport carries at once.
  std::size_t max_parallel = k_default_max_parallel;
  // Bytes of answers held at once, received and not yet handed over.
  std::size_t body_budget = k_body_budget;
  std::chrono::milliseconds stall_timeout = k_shift_stall_timeout;
  // What is still outstanding this long after the fetch began has failed.
  std::chrono::milliseconds deadline = k_fetch_deadline;
  RetryPolicy retry;
  // The deadline's and the back-off's clock; the steady clock when null.
  FetchClock* clock = nullptr;
};

// What a fetch came to.
struct FetchOutcome {
  std::size_t requests = 0;  // the past-shift windows and the period request
  std::size_t failed = 0;    // of those, the ones that added nothing, retries spent
  std::size_t records = 0;   // records of the responses that came whole
  std::size_t most_held = 0;  // bytes of answers held at once, at the most
};

// Told how many of a fetch's `total` requests are done, on the fetching
// thread, at the start and as each one ends.
using FetchProgress = std::function<void(std::size_t done, std::size_t total)>;

}  // namespace plivex::service

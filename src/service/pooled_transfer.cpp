// SPDX-License-Identifier: MIT
#include "service/pooled_transfer.hpp"

#include <algorithm>

#include "service/service_words.hpp"

namespace plivex::service {
namespace {

using std::chrono::milliseconds;

}  // namespace

milliseconds PooledTransfer::timeout() const {
  // A request time-out of zero or below counts as unset and falls back to the default.
  return request->timeout.count() > 0 ? request->timeout : k_default_request_timeout;
}

// Leaves `started` alone, so the whole-request time-out keeps running across successive transfers.
void PooledTransfer::restart(Instant now, std::chrono::nanoseconds listened) {
  connecting_since = now;
  connected = false;
  bytes_seen = 0;
  progress_at = listened;
}

std::optional<std::string> PooledTransfer::expiry(Instant now, std::chrono::nanoseconds listened,
                                                  bool waiting_is_queueing) {
  // Tested before the waiting case below, so this bound also applies while the request is held
  // back, parked, paused or queueing.
  if (now - started >= timeout()) {
    return service_words(ServiceWord::timed_out_after, timeout().count());
  }
  // in_libcurl() has to come first: it rules out a null `transfer`. Moving both clocks up on each
  // such call means time spent waiting counts towards neither time-out afterwards.
  if (!in_libcurl() || transfer->paused_for_budget() || (!connected && waiting_is_queueing)) {
    connecting_since = now;
    progress_at = listened;
    return std::nullopt;
  }
  const milliseconds connect_timeout = std::min(timeout(), k_connect_timeout);
  if (!connected && now - connecting_since >= connect_timeout) {
    return service_words(ServiceWord::no_connection_after, connect_timeout.count());
  }
  if (transfer->bytes_seen() != bytes_seen) {
    bytes_seen = transfer->bytes_seen();
    progress_at = listened;
  }
  const milliseconds stall_timeout = request->stall_timeout;
  // With progress at 5 s of listening and a 30 s limit, this expires once `listened` reaches 35 s,
  // however much `now` has advanced.
  if (stall_timeout.count() > 0 && listened - progress_at >= stall_timeout) {
    return service_words(ServiceWord::nothing_received_for, stall_timeout.count());
  }
  return std::nullopt;
}

std::chrono::nanoseconds PooledTransfer::until_due(Instant now,
                                                   std::chrono::nanoseconds listened) const {
  // Negative once overdue; nothing here clamps it.
  std::chrono::nanoseconds soonest = started + timeout() - now;
  if (!in_libcurl()) {
    return soonest;
  }
  if (!connected) {
    soonest = std::min(soonest, connecting_since + std::min(timeout(), k_connect_timeout) - now);
  }
  if (!transfer->paused_for_budget() && request->stall_timeout.count() > 0) {
    // `progress_at` is on the `listened` clock, so it is subtracted from that, not from `now`; the
    // remaining durations are then comparable.
    soonest = std::min(soonest, progress_at + request->stall_timeout - listened);
  }
  return soonest;
}

}  // namespace plivex::service

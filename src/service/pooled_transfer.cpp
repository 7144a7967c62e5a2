// SPDX-License-Identifier: MIT
#include "service/pooled_transfer.hpp"

#include <algorithm>

namespace plivex::service {
namespace {

using std::chrono::milliseconds;

std::string milliseconds_text(milliseconds time) { return std::to_string(time.count()) + " ms"; }

}  // namespace

milliseconds PooledTransfer::timeout() const {
  return request->timeout.count() > 0 ? request->timeout : k_default_request_timeout;
}

void PooledTransfer::restart(Instant now, std::chrono::nanoseconds listened) {
  connecting_since = now;
  connected = false;
  bytes_seen = 0;
  progress_at = listened;
}

std::optional<std::string> PooledTransfer::expiry(Instant now, std::chrono::nanoseconds listened,
                                                  bool waiting_is_queueing) {
  if (now - started >= timeout()) {
    return "timed out after " + milliseconds_text(timeout());
  }
  if (!in_libcurl() || transfer->paused_for_budget() || (!connected && waiting_is_queueing)) {
    connecting_since = now;
    progress_at = listened;
    return std::nullopt;
  }
  const milliseconds connect_timeout = std::min(timeout(), k_connect_timeout);
  if (!connected && now - connecting_since >= connect_timeout) {
    return "no connection after " + milliseconds_text(connect_timeout);
  }
  if (transfer->bytes_seen() != bytes_seen) {
    bytes_seen = transfer->bytes_seen();
    progress_at = listened;
  }
  const milliseconds stall_timeout = request->stall_timeout;
  if (stall_timeout.count() > 0 && listened - progress_at >= stall_timeout) {
    return "nothing received for " + milliseconds_text(stall_timeout);
  }
  return std::nullopt;
}

std::chrono::nanoseconds PooledTransfer::until_due(Instant now,
                                                   std::chrono::nanoseconds listened) const {
  std::chrono::nanoseconds soonest = started + timeout() - now;
  if (!in_libcurl()) {
    return soonest;
  }
  if (!connected) {
    soonest = std::min(soonest, connecting_since + std::min(timeout(), k_connect_timeout) - now);
  }
  if (!transfer->paused_for_budget() && request->stall_timeout.count() > 0) {
    soonest = std::min(soonest, progress_at + request->stall_timeout - listened);
  }
  return soonest;
}

}  // namespace plivex::service

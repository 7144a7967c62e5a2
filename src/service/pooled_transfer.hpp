// SPDX-License-Identifier: MIT
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "service/curl_transfer.hpp"
#include "service/fetch_clock.hpp"
#include "service/transport.hpp"

namespace plivex::service {

// One request in the pool, and the clocks of its time-outs in awake time:
// `listened` is the time the pool has spent waiting in libcurl, the clock of
// the stall time-out.
struct PooledTransfer {
  std::unique_ptr<CurlTransfer> transfer;  // null while held back for the budget
  const HttpRequest* request = nullptr;
  std::unique_ptr<HttpRequest> owned;
  std::optional<RequestTag> tag;
  bool opener = false;
  bool parked = false;         // made, but kept out of libcurl while a new connection is paced
  Instant started{};           // of the request
  Instant connecting_since{};  // of the transfer now running, or since it last waited
  bool connected = false;
  std::uint64_t bytes_seen = 0;
  std::chrono::nanoseconds progress_at{0};  // `listened` when bytes last came

  // In libcurl now.
  bool in_libcurl() const { return transfer && !parked; }
  // Starts the clocks of a new transfer.
  void restart(Instant now, std::chrono::nanoseconds listened);
  // Why it has timed out, if it has. `waiting_is_queueing`: a transfer not
  // yet connected waits for a stream, not for the service, so neither its
  // connection set-up nor its stall time-out runs; nor do they while it is
  // held back, parked or paused.
  std::optional<std::string> expiry(Instant now, std::chrono::nanoseconds listened,
                                    bool waiting_is_queueing);
  // How long until one of its time-outs is due.
  std::chrono::nanoseconds until_due(Instant now, std::chrono::nanoseconds listened) const;

 private:
  std::chrono::milliseconds timeout() const;
};

}  // namespace plivex::service

// SPDX-License-Identifier: MIT
#pragma once

#include <chrono>
#include <cstddef>
#include <deque>
#include <list>
#include <memory>
#include <optional>
#include <string>

#include "service/curl_library.hpp"
#include "service/curl_transfer.hpp"
#include "service/fetch_clock.hpp"
#include "service/pooled_transfer.hpp"
#include "service/stream_pacing.hpp"
#include "service/transport.hpp"

namespace plivex::service {

class BodyBudget;

// Requests carried at once over a multiplexed (HTTP/2) connection: libcurl's
// own cap on streams. Beyond a lower limit the server sets
// (SETTINGS_MAX_CONCURRENT_STREAMS) requests wait for a free stream.
inline constexpr std::size_t k_multiplexed_requests = 100;
// Requests, each on a connection of its own, carried at once over HTTP/1.1.
inline constexpr std::size_t k_http1_requests = 6;

// The libcurl multi handle, which owns the connection pool, and the
// transfers running in it. Over HTTP/2 every request shares one connection:
// a request the service has no free stream for waits for one (see also
// StreamPacing), and a new connection is opened only once the service has
// closed the old one. It keeps the transfers' time-outs itself, in awake
// time (see awake_now): the whole exchange, the connection set-up, and the
// stall time-out, which counts only time spent waiting here, not time the
// caller spends elsewhere, nor time a request waits for a stream. It holds
// bodies to a BodyBudget: a transfer the budget pauses stays paused over
// HTTP/1.1 until there is room, its bytes left with the server. Over HTTP/2
// libcurl goes on taking a paused stream's data into a buffer of its own,
// up to the stream's whole window (32 MiB), so there the transfer is ended
// instead and sent again once its answer's turn has come. When the answer
// whose turn is next takes the bytes held past the budget (it announced no
// length, or more than the room left), the others that hold bytes are
// cancelled the same way, the latest first, so that what is held stays near
// the budget; each is sent again at most once for room, when its turn has
// come.
class CurlPool {
 public:
  // nullptr when libcurl cannot be loaded or fails.
  static std::unique_ptr<CurlPool> make(TransferSettings settings);
  ~CurlPool();
  CurlPool(const CurlPool&) = delete;
  CurlPool& operator=(const CurlPool&) = delete;

  // Starts `request`, which must outlive the transfer unless `owned` holds it;
  // its outcome is reported under `tag`, or kept for take_sent() when `tag`
  // is std::nullopt.
  void add(const HttpRequest& request, std::unique_ptr<HttpRequest> owned,
           std::optional<RequestTag> tag);
  // Starts opening a connection to the origin of `url` (see
  // CurlTransfer::make_connection_opener); false when it cannot start.
  bool open_connection(const std::string& url);
  // Whether a connection opener is still at work.
  bool opening() const;
  // Stops a connection opener still at work, and the connection it opens.
  void drop_opener();

  // Moves every transfer on, waiting at most `wait` for something to happen
  // when none ended at once; collects those that ended or timed out.
  void run(std::chrono::milliseconds wait);
  // Makes a run() waiting on another thread return; thread-safe.
  void wake();

  // Submitted transfers still running or finished but not yet taken.
  bool has_submitted() const;
  std::optional<Completion> take_done();
  std::optional<TransportResult> take_sent();
  // Stops every submitted transfer; connections in good order stay pooled.
  void drop_submitted();

  void use_budget(BodyBudget* budget);
  // Whether the fetch must drop answers it queued to make room for the first
  // (BodyBudget::wants_room); run() does not wait then.
  bool budget_wants_room() const;
  // k_multiplexed_requests once an answer came over HTTP/2, else k_http1_requests.
  std::size_t concurrency() const;

 private:
  using Transfers = std::list<PooledTransfer>;

  CurlPool(const CurlLibrary& curl, CURLM* multi, TransferSettings settings);

  // Runs libcurl once and deals with what its callbacks asked for.
  void perform();
  bool attach(PooledTransfer& pooled);
  bool add_to_multi(PooledTransfer& pooled);
  // Takes a transfer out of libcurl, if it is there.
  void detach(PooledTransfer& pooled);
  // Parks and unparks submitted requests as StreamPacing says.
  void pace_new_connection();
  bool has_parked() const;
  void park_all_but_earliest();
  void unpark(bool all);
  // Cancels a transfer the budget holds up; it is sent again once its
  // answer's turn has come.
  void hold_back(PooledTransfer& pooled);
  void settle_budget();
  // Over the budget, cancels the transfers that hold bytes, besides the
  // first's, until it is kept again.
  void make_room_for_first();
  void collect();
  void set_multiplexed(bool multiplexed);
  void enforce_time_outs();
  // Longest wait before a time-out is due.
  std::chrono::milliseconds until_next_time_out(std::chrono::milliseconds wait) const;
  Transfers::iterator find(const PooledTransfer& pooled);
  void end(Transfers::iterator pooled, TransportResult&& result);
  void finished(std::optional<RequestTag> tag, TransportResult&& result);

  const CurlLibrary& m_curl;
  CURLM* m_multi;
  TransferSettings m_settings;
  Transfers m_transfers;
  std::deque<Completion> m_done;
  std::optional<TransportResult> m_sent;
  BodyBudget* m_budget = nullptr;
  bool m_multiplexed = false;
  StreamPacing m_pacing;
  // Awake time spent waiting in run(): the clock of the stall time-out.
  std::chrono::nanoseconds m_listened{0};
};

}  // namespace plivex::service

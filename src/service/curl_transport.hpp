// SPDX-License-Identifier: MIT
#pragma once

#include <chrono>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "service/transport.hpp"

namespace plivex::service {

class CurlPool;

// Largest response body accepted; a larger one fails the request.
inline constexpr std::size_t k_max_response_bytes = std::size_t{64} * 1024 * 1024;

// Speaks HTTPS only, through libcurl: peers are always verified, redirects
// are not followed, bodies are capped. One pool of connections serves every
// request for the transport's life: HTTP/2 multiplexes requests over one
// connection where the server offers it, else HTTP/1.1 keeps connections
// alive for the next request. Nothing else carries over between requests.
class CurlTransport : public Transport {
 public:
  // `ca_bundle`: a PEM file to trust instead of the system's CA store (for a
  // self-hosted or test service); std::nullopt uses the system store.
  explicit CurlTransport(std::optional<std::string> ca_bundle = std::nullopt,
                         std::size_t max_response_bytes = k_max_response_bytes);
  ~CurlTransport() override;
  CurlTransport(const CurlTransport&) = delete;
  CurlTransport& operator=(const CurlTransport&) = delete;

  // Loads libcurl and opens the connection on a thread of its own, so that
  // neither holds up the caller. The first request takes the connection if
  // it is open by then, over HTTP/2 or HTTP/1.1, and otherwise stops the
  // opening and goes its own way, so the opening never costs it time.
  void warm_up(const std::string& url) override;
  // k_multiplexed_requests once an answer came over HTTP/2, else k_http1_requests.
  std::size_t concurrency() const override;
  void use_budget(BodyBudget* budget) override;
  // Sends one request; headers with CR or LF are refused as TransportFailure::other.
  // Submitted requests go on meanwhile.
  TransportResult send(const HttpRequest& request) override;
  // Starts the request at once, beside those already in flight.
  void submit(RequestTag tag, HttpRequest request) override;
  // Waits on every request in flight and gives the first to finish.
  std::optional<Completion> next_completion(std::chrono::milliseconds max_wait) override;
  // Stops every submitted request; connections in good order stay pooled.
  void abandon_all() override;

 private:
  // The pool, made on the first request (libcurl is loaded then); nullptr
  // when libcurl cannot be loaded. Takes it over from a warm-up first.
  CurlPool* pool();
  // Ends the warm-up thread, if any, keeping what it opened.
  void end_warm_up();
  void run_warm_up(const std::string& url);

  std::optional<std::string> m_ca_bundle;
  std::size_t m_max_response_bytes;
  // Made and used by the warm-up thread, if any, until it is joined.
  std::unique_ptr<CurlPool> m_pool;
  std::thread m_warm_up;
  std::mutex m_warm_up_mutex;  // guards m_stop_warm_up and waking the warm-up's pool
  bool m_stop_warm_up = false;
  // Requests that ended before they could start.
  std::deque<Completion> m_refused;
};

}  // namespace plivex::service

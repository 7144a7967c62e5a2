// SPDX-License-Identifier: MIT
#pragma once

#include <chrono>
#include <cstddef>
#include <deque>
#include <memory>
#include <optional>
#include <string>

#include "service/transport.hpp"

namespace plivex::service {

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
  class Pool;

  // The pool, made on the first request (libcurl is loaded then); nullptr
  // when libcurl cannot be loaded.
  Pool* pool();

  std::optional<std::string> m_ca_bundle;
  std::size_t m_max_response_bytes;
  std::unique_ptr<Pool> m_pool;
  // Requests that ended before they could start.
  std::deque<Completion> m_refused;
};

}  // namespace plivex::service

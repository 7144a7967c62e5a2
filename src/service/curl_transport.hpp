// SPDX-License-Identifier: MIT
#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>

#include "service/transport.hpp"

namespace plivex::service {

// Largest response body accepted; a larger one fails the request.
inline constexpr std::size_t k_max_response_bytes = std::size_t{64} * 1024 * 1024;
// Time-out for a request that names none.
inline constexpr std::chrono::milliseconds k_default_request_timeout{60'000};
// Time allowed for the TCP and TLS connection set-up.
inline constexpr std::chrono::milliseconds k_connect_timeout{10'000};

// Maps a libcurl result code (CURLcode) of a failed transfer to the reason
// reported upward.
TransportFailure classify_curl_error(int curl_code);

// Speaks HTTPS only, through a fresh libcurl handle per request: peers are
// always verified, redirects are not followed, bodies are capped.
class CurlTransport : public Transport {
 public:
  // `ca_bundle`: a PEM file to trust instead of the system's CA store (for a
  // self-hosted or test service); std::nullopt uses the system store.
  explicit CurlTransport(std::optional<std::string> ca_bundle = std::nullopt,
                         std::size_t max_response_bytes = k_max_response_bytes);

  // Sends one request; headers with CR or LF are refused as TransportFailure::other.
  TransportResult send(const HttpRequest& request) override;

 private:
  std::optional<std::string> m_ca_bundle;
  std::size_t m_max_response_bytes;
};

}  // namespace plivex::service

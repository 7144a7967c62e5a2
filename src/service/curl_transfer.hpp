// SPDX-License-Identifier: MIT
#pragma once

#include <curl/curl.h>

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "service/curl_library.hpp"
#include "service/transport.hpp"

namespace plivex::service {

// Time-out for a request that names none.
inline constexpr std::chrono::milliseconds k_default_request_timeout{60'000};
// Time allowed for the TCP and TLS connection set-up.
inline constexpr std::chrono::milliseconds k_connect_timeout{10'000};

// How every transfer talks to the service, whatever the request.
struct TransferSettings {
  std::optional<std::string> ca_bundle;  // PEM file to trust; std::nullopt: the system store
  std::size_t max_response_bytes = 0;    // a larger body fails the request
};

// Maps a libcurl result code (CURLcode) of a failed transfer to the reason
// reported upward.
TransportFailure classify_curl_error(int curl_code);

// One request as a libcurl easy handle, set up the one way the program talks
// to the service: HTTPS only, the peer verified, no redirects, no cookies, a
// capped body, HTTP/2 where the server offers it.
class CurlTransfer {
 public:
  // A transfer of `request`, which must outlive it; an error when the request
  // cannot be sent as it is (a header with a line break) or libcurl fails.
  static std::variant<std::unique_ptr<CurlTransfer>, TransportError> make(
      const CurlLibrary& curl, const HttpRequest& request, const TransferSettings& settings);

  ~CurlTransfer();
  CurlTransfer(const CurlTransfer&) = delete;
  CurlTransfer& operator=(const CurlTransfer&) = delete;

  // The easy handle, to be run by a multi handle or curl_easy_perform().
  CURL* handle() const { return m_handle; }

  // The outcome, once libcurl has ended the transfer with `code`.
  TransportResult outcome(CURLcode code);

 private:
  CurlTransfer(const CurlLibrary& curl, CURL* handle, std::size_t max_response_bytes);

  // Returning less than offered makes libcurl abort with CURLE_WRITE_ERROR.
  static std::size_t write_body(char* data, std::size_t size, std::size_t count, void* self);
  // False when libcurl runs out of memory.
  bool append_header(const std::string& line);
  std::string header_value(const char* name) const;

  const CurlLibrary& m_curl;
  CURL* m_handle;
  curl_slist* m_headers = nullptr;
  std::string m_body;
  std::size_t m_max_response_bytes;
  bool m_over_limit = false;
  char m_error_text[CURL_ERROR_SIZE] = {};
};

}  // namespace plivex::service

// SPDX-License-Identifier: MIT
#pragma once

#include <curl/curl.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "service/curl_library.hpp"
#include "service/transport.hpp"

namespace plivex::service {

class BodyBudget;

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
// capped body, HTTP/2 where the server offers it. Its time-outs are kept by
// whoever runs it (CurlPool), in awake time.
class CurlTransfer {
 public:
  // A transfer of `request`, which must outlive it, that goes out at most
  // `sends` times: libcurl sends a request again by itself, on a new
  // connection, when the stream it went out on was refused or the reused
  // connection turned out closed, and the transfer fails instead once it
  // has gone out that often. An error when the request cannot be sent as it
  // is (a header with a line break) or libcurl fails.
  static std::variant<std::unique_ptr<CurlTransfer>, TransportError> make(
      const CurlLibrary& curl, const HttpRequest& request, const TransferSettings& settings,
      int sends);

  // A transfer that opens a connection to the origin of `url` and ends
  // before sending anything of a request, leaving the connection in the pool
  // for the requests to come; nullptr when libcurl fails.
  static std::unique_ptr<CurlTransfer> make_connection_opener(const CurlLibrary& curl,
                                                              const std::string& url,
                                                              const TransferSettings& settings);

  ~CurlTransfer();
  CurlTransfer(const CurlTransfer&) = delete;
  CurlTransfer& operator=(const CurlTransfer&) = delete;

  // The easy handle, to be run by a multi handle or curl_easy_perform().
  CURL* handle() const { return m_handle; }

  // Counts the body against `budget` as the answer to `tag` from now on: a
  // body that does not fit pauses the transfer (paused_for_budget()).
  void hold_to(BodyBudget* budget, RequestTag tag);
  // Whether the budget paused it (over HTTP/1.1); resume() lets libcurl go on.
  bool paused_for_budget() const { return m_paused_for_budget; }
  // Whether the budget ended it (over HTTP/2), to be sent again later.
  bool held_back() const { return m_held_back; }
  void resume();
  // Gives the bytes counted against the budget back; so does the destructor.
  void release_budget();

  // Bytes of headers and body received so far.
  std::uint64_t bytes_seen() const { return m_bytes_seen; }
  // Bytes of the body counted against the budget.
  std::size_t counted() const { return m_counted; }
  // Whether the connection is set up and the request under way.
  bool connected() const;
  // Whether it runs over a multiplexed (HTTP/2) connection.
  bool multiplexed() const;

  // The outcome, once libcurl has ended the transfer with `code`.
  TransportResult outcome(CURLcode code);

 private:
  CurlTransfer(const CurlLibrary& curl, CURL* handle, std::size_t max_response_bytes);

  // Returning less than offered makes libcurl abort with CURLE_WRITE_ERROR.
  static std::size_t write_body(char* data, std::size_t size, std::size_t count, void* self);
  static std::size_t count_header(char* data, std::size_t size, std::size_t count, void* self);
  // Makes room for the body at its first byte; false when the announced
  // length is over the cap or memory runs out.
  bool size_body();
  // Room for `bytes` of body in all; false when memory runs out.
  bool make_room(std::size_t bytes);
  // Whether the budget lets `bytes` more in; else the transfer is paused or
  // held back.
  bool admitted(std::size_t bytes);
  // Called before each time the request goes out.
  static int count_send(void* self, char* conn_primary_ip, char* conn_local_ip,
                        int conn_primary_port, int conn_local_port);
  // Opens each socket libcurl asks for, but none to send the request again
  // once it has gone out `sends` times.
  static curl_socket_t open_socket(void* self, curlsocktype purpose, curl_sockaddr* address);
  void set_common_options(const std::string& url, const TransferSettings& settings);
  // False when libcurl runs out of memory.
  bool append_header(const std::string& line);
  std::string header_value(const char* name) const;

  const CurlLibrary& m_curl;
  CURL* m_handle;
  curl_slist* m_headers = nullptr;
  std::string m_body;
  std::size_t m_max_response_bytes;
  bool m_over_limit = false;
  BodyBudget* m_budget = nullptr;
  RequestTag m_tag = 0;
  std::size_t m_counted = 0;  // bytes taken from m_budget
  bool m_paused_for_budget = false;
  bool m_held_back = false;
  bool m_sized = false;                    // room made for the body
  std::optional<std::size_t> m_announced;  // the body's length, when the answer gave it
  int m_sends = 0;                         // times the request went out
  int m_most_sends = 1;
  bool m_resend_stopped = false;
  std::uint64_t m_bytes_seen = 0;
  char m_error_text[CURL_ERROR_SIZE] = {};
};

}  // namespace plivex::service

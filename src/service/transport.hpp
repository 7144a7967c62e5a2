// SPDX-License-Identifier: MIT
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace plivex::service {

using Headers = std::vector<std::pair<std::string, std::string>>;

// One HTTP request, complete in itself: no connection or cookie state is
// shared with any other request.
struct HttpRequest {
  std::string method;  // "GET" or "POST"
  std::string url;     // full URL, query included
  Headers headers;     // sent in this order, and no others of the program's own
  std::string body;
  std::chrono::milliseconds timeout{0};  // 0: the transport's default bound
};

struct HttpResponse {
  long status = 0;
  std::string body;
};

// Why a request produced no response.
enum class TransportFailure { connection, tls, timeout, too_large, other };

// Why a request produced no response, with the transport's own description
// ("SSL certificate problem: self-signed certificate"); never holds request
// headers or bodies.
struct TransportError {
  TransportError(TransportFailure kind_, std::string detail_ = {})  // NOLINT(google-explicit-constructor)
      : kind(kind_), detail(std::move(detail_)) {}

  TransportFailure kind;
  std::string detail;
};

// A response, or why there is none.
using TransportResult = std::variant<HttpResponse, TransportError>;

// Sends HTTP requests. The real one speaks HTTPS through libcurl; tests use a
// recording fake.
class Transport {
 public:
  virtual ~Transport() = default;
  virtual TransportResult send(const HttpRequest& request) = 0;
};

}  // namespace plivex::service

// SPDX-License-Identifier: MIT
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace plivex::service {

class BodyBudget;

using Headers = std::vector<std::pair<std::string, std::string>>;

// One HTTP request, complete in itself: it carries its own headers and no
// cookie or other state from earlier requests; only the connection that
// carries it may be shared.
struct HttpRequest {
  std::string method;  // "GET" or "POST"
  std::string url;     // full URL, query included
  Headers headers;     // sent in this order, and no others of the program's own
  std::string body;
  std::chrono::milliseconds timeout{0};  // the whole exchange; 0: the transport's default bound
  std::chrono::milliseconds stall_timeout{0};  // longest time without a byte; 0: none
  std::size_t max_body_bytes = 0;  // a larger answer fails as too_large; 0: the transport's cap
};

struct HttpResponse {
  long status = 0;
  std::string body;
  std::string retry_after{};  // the Retry-After header's value; empty when absent
};

// Why a request produced no response. `certificate` is a peer that failed
// verification: unlike the other TLS failures it will not pass on a new try.
enum class TransportFailure { connection, tls, certificate, timeout, too_large, other };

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

// The caller's name for a submitted request.
using RequestTag = std::uint64_t;

// A submitted request that has finished, one way or the other.
struct Completion {
  RequestTag tag = 0;
  TransportResult result;
};

// Sends HTTP requests. The real one speaks HTTPS through libcurl; tests use a
// recording fake.
//
// send() is one request at a time. submit() and next_completion() keep several
// in flight; their default sends the submitted requests one at a time through
// send(), so a transport that only has send() still serves them.
//
// Time-outs are measured in time the process was running: a stopped process
// keeps no one waiting (see awake_now).
class Transport {
 public:
  virtual ~Transport() = default;

  // Opens a connection to the origin of `url` (TCP and TLS) for the requests
  // to come, sending nothing of a request, and returns at once; a failure is
  // silent. The default does nothing.
  virtual void warm_up(const std::string& url);

  // How many submitted requests it carries at once to good effect: every one
  // of a fetch over a multiplexed connection, a few connections' worth
  // otherwise. The default serves one at a time.
  virtual std::size_t concurrency() const;

  // Holds the bodies of submitted requests' answers to `budget` (see
  // BodyBudget) until told otherwise (nullptr); `budget` outlives its use.
  // The default receives one answer at a time and needs no budget.
  virtual void use_budget(BodyBudget* budget);

  // Sends one request and waits for its outcome.
  virtual TransportResult send(const HttpRequest& request) = 0;

  // Starts `request`; its outcome comes from a later next_completion() under
  // `tag`. The default only queues it.
  virtual void submit(RequestTag tag, HttpRequest request);

  // The next submitted request to finish, waiting at most `max_wait`;
  // std::nullopt when none finished in that time or none is outstanding. The
  // default sends the queued request of the lowest tag through send(), taking
  // as long as that takes: tags given in request order keep that order.
  virtual std::optional<Completion> next_completion(std::chrono::milliseconds max_wait);

  // Drops every submitted request that has not come out of next_completion().
  virtual void abandon_all();

 private:
  std::deque<std::pair<RequestTag, HttpRequest>> m_queued;
};

}  // namespace plivex::service

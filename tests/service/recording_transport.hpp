// SPDX-License-Identifier: MIT
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "service/manual_clock.hpp"
#include "service/plivex_client.hpp"
#include "service/transport.hpp"

namespace plivex::testing {

// The base URL of the clients under test.
inline constexpr std::string_view k_test_base = "https://plivex.test";

// A Transport that records every request and answers from `respond` when set,
// else from the queue of its path (query included) in `by_path` when there
// is one, else from the scripted `replies` queue, else with a connection
// failure. It keeps submitted requests in the base class's queue, so they go
// out one at a time in tag order; no time passes on `clock` while it answers.
class RecordingTransport : public service::Transport {
 public:
  std::vector<service::HttpRequest> requests;
  std::deque<service::TransportResult> replies;
  std::map<std::string, std::deque<service::TransportResult>> by_path;
  std::function<service::TransportResult(const service::HttpRequest&)> respond;
  // The time of the clients made by signed_in_client().
  ManualClock clock;

  service::TransportResult send(const service::HttpRequest& request) override {
    requests.push_back(request);
    if (respond) {
      return respond(request);
    }
    std::deque<service::TransportResult>* queue = &replies;
    const auto path = by_path.find(request.url.substr(k_test_base.size()));
    if (path != by_path.end()) {
      queue = &path->second;
    }
    if (queue->empty()) {
      return service::TransportFailure::connection;
    }
    service::TransportResult reply = std::move(queue->front());
    queue->pop_front();
    return reply;
  }
};

// A response with a status and a body.
inline service::TransportResult reply(long status, std::string body = {}) {
  return service::HttpResponse{status, std::move(body)};
}

// The paths the recorded requests asked for, below k_test_base.
inline std::vector<std::string> paths_of(const RecordingTransport& transport) {
  std::vector<std::string> paths;
  for (const auto& request : transport.requests) {
    paths.push_back(request.url.substr(k_test_base.size()));
  }
  return paths;
}

// Fetch options whose deadline and back-off run on `transport`'s clock.
inline service::FetchOptions options_on(RecordingTransport& transport,
                                        service::FetchOptions options = {}) {
  options.clock = &transport.clock;
  return options;
}

// A client of k_test_base that holds the session token "tok" and whose
// fetches run on `transport`'s clock.
inline service::PlivexClient signed_in_client(RecordingTransport& transport,
                                              service::FetchOptions options = {}) {
  service::PlivexClient client(transport, std::string(k_test_base),
                               options_on(transport, options));
  client.session_token = "tok";
  return client;
}

}  // namespace plivex::testing

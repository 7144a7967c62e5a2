// SPDX-License-Identifier: MIT
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "service/plivex_client.hpp"
#include "service/transport.hpp"

namespace plivex::testing {

// A Transport that records every request and answers from `respond` when set,
// else from the scripted `replies` queue, else with a connection failure.
class RecordingTransport : public service::Transport {
 public:
  std::vector<service::HttpRequest> requests;
  std::deque<service::TransportResult> replies;
  std::function<service::TransportResult(const service::HttpRequest&)> respond;

  service::TransportResult send(const service::HttpRequest& request) override {
    requests.push_back(request);
    if (respond) {
      return respond(request);
    }
    if (replies.empty()) {
      return service::TransportFailure::connection;
    }
    service::TransportResult reply = std::move(replies.front());
    replies.pop_front();
    return reply;
  }
};

// A response with a status and a body.
inline service::TransportResult reply(long status, std::string body = {}) {
  return service::HttpResponse{status, std::move(body)};
}

// The base URL of the clients under test.
inline constexpr std::string_view k_test_base = "https://plivex.test";

// The paths the recorded requests asked for, below k_test_base.
inline std::vector<std::string> paths_of(const RecordingTransport& transport) {
  std::vector<std::string> paths;
  for (const auto& request : transport.requests) {
    paths.push_back(request.url.substr(k_test_base.size()));
  }
  return paths;
}

// A client of k_test_base that holds the session token "tok".
inline service::PlivexClient signed_in_client(service::Transport& transport) {
  service::PlivexClient client(transport, std::string(k_test_base));
  client.session_token = "tok";
  return client;
}

}  // namespace plivex::testing

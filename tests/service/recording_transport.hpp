// SPDX-License-Identifier: MIT
#pragma once

#include <deque>
#include <functional>
#include <utility>
#include <vector>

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

}  // namespace plivex::testing

// SPDX-License-Identifier: MIT
#pragma once

#include <algorithm>
#include <chrono>
#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "service/manual_clock.hpp"
#include "service/transport.hpp"

namespace plivex::testing {

// An answer and how long after its request it arrives.
struct Timed {
  service::TransportResult result;
  std::chrono::milliseconds latency{0};
};

// A network in which every submitted request is in flight at once and is
// answered after its own latency, in time on `clock`: answers come in the
// order of their arrival times, not of the requests.
class SimulatedTransport : public service::Transport {
 public:
  // The answer to each request; required.
  std::function<Timed(const service::HttpRequest&)> respond;
  // Called as each request is submitted, before it counts as in flight.
  std::function<void(const service::HttpRequest&)> on_submit;
  ManualClock clock;
  std::vector<service::HttpRequest> submitted;
  std::size_t most_in_flight = 0;
  std::size_t abandoned = 0;
  // What concurrency() says: every request at once unless set lower.
  std::size_t carries = std::numeric_limits<std::size_t>::max();

  std::size_t concurrency() const override { return carries; }

  service::TransportResult send(const service::HttpRequest& request) override {
    submitted.push_back(request);
    Timed timed = respond(request);
    clock.advance(timed.latency);
    return std::move(timed.result);
  }

  void submit(service::RequestTag tag, service::HttpRequest request) override {
    if (on_submit) {
      on_submit(request);
    }
    submitted.push_back(request);
    Timed timed = respond(request);
    m_in_flight.push_back({tag, clock.now() + timed.latency, std::move(timed.result)});
    most_in_flight = std::max(most_in_flight, m_in_flight.size());
  }

  std::optional<service::Completion> next_completion(std::chrono::milliseconds max_wait) override {
    if (m_in_flight.empty()) {
      return std::nullopt;
    }
    // The first to arrive; of two at once, the first submitted.
    const auto first = std::min_element(
        m_in_flight.begin(), m_in_flight.end(),
        [](const Flight& left, const Flight& right) { return left.arrives < right.arrives; });
    if (first->arrives > clock.now() + max_wait) {
      clock.advance(max_wait);
      return std::nullopt;
    }
    clock.sleep_until(first->arrives);
    service::Completion done{first->tag, std::move(first->result)};
    m_in_flight.erase(first);
    return done;
  }

  void abandon_all() override {
    abandoned += m_in_flight.size();
    m_in_flight.clear();
  }

  std::size_t in_flight() const { return m_in_flight.size(); }

 private:
  struct Flight {
    service::RequestTag tag;
    service::Instant arrives;
    service::TransportResult result;
  };
  std::vector<Flight> m_in_flight;
};

}  // namespace plivex::testing

// SPDX-License-Identifier: MIT
#pragma once

#include <algorithm>
#include <chrono>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "service/body_budget.hpp"
#include "service/manual_clock.hpp"
#include "service/transport.hpp"

namespace plivex::testing {

// A network on a manual clock in which every submitted request is in flight
// at once and its answer (200, body_of(request)) arrives in pieces: `piece`
// bytes every `interval`, the first after latency_of(request). It holds the
// bodies to the fetch's budget as the libcurl pool does: a piece the budget
// does not admit pauses its answer until there is room, or, when `cancels`
// (as over HTTP/2), drops what arrived of it and sends it again once its
// turn has come. Like the pool, when the first takes what is held past the
// budget it drops what the others hold, the latest first, to be sent again
// in their turn, and returns as soon as the fetch must drop queued answers
// (BodyBudget::wants_room). With `announces`, each answer tells its length
// at its first piece, as the pool tells an answer's Content-Length.
class StreamingTransport : public service::Transport {
 public:
  std::function<std::string(const service::HttpRequest&)> body_of;
  std::function<std::chrono::milliseconds(const service::HttpRequest&)> latency_of;
  std::size_t piece = 256 * 1024;
  std::chrono::milliseconds interval{10};
  bool cancels = false;
  // Each answer announces its length with its first piece, as a
  // Content-Length does (BodyBudget::expect).
  bool announces = false;
  ManualClock clock;

  // What happened: the most bytes held besides the answer whose turn was
  // next, the bytes still held when the fetch let go of its budget, and how
  // often an answer was held up.
  std::size_t most_held_besides_first = 0;
  std::size_t held_at_release = 0;
  std::size_t holdups = 0;
  std::size_t resent = 0;

  std::size_t concurrency() const override { return std::numeric_limits<std::size_t>::max(); }

  void use_budget(service::BodyBudget* budget) override {
    if (budget == nullptr && m_budget != nullptr) {
      held_at_release = m_budget->held();
    }
    m_budget = budget;
  }

  service::TransportResult send(const service::HttpRequest& request) override {
    return service::HttpResponse{200, body_of(request)};
  }

  void submit(service::RequestTag tag, service::HttpRequest request) override {
    m_flights.push_back({tag, body_of(request), latency_of(request)});
    m_flights.back().next = clock.now() + m_flights.back().latency;
  }

  std::optional<service::Completion> next_completion(std::chrono::milliseconds max_wait) override {
    const service::Instant until = clock.now() + max_wait;
    for (;;) {
      wake_held();
      const auto next = std::min_element(m_flights.begin(), m_flights.end(),
                                         [](const Flight& left, const Flight& right) {
                                           return left.waiting_time() < right.waiting_time();
                                         });
      if (next == m_flights.end() || next->waiting_time() > until) {
        clock.sleep_until(until);  // everything held up: time passes, nothing comes
        return std::nullopt;
      }
      clock.sleep_until(next->next);
      Flight& flight = *next;
      const std::size_t bytes = std::min(piece, flight.body.size() - flight.received);
      if (announces && m_budget != nullptr && flight.received == 0) {
        m_budget->expect(flight.tag, flight.body.size());
      }
      if (m_budget != nullptr && !m_budget->admits(flight.tag, bytes)) {
        ++holdups;
        flight.paused = true;
        if (cancels) {
          m_budget->give_back(flight.tag, flight.received);
          flight.received = 0;
          flight.dropped = true;
        }
        continue;
      }
      take(flight, bytes);
      make_room_for_first();
      const bool wants_room = m_budget != nullptr && m_budget->wants_room();
      if (flight.received == flight.body.size()) {
        if (m_budget != nullptr) {
          m_budget->give_back(flight.tag, flight.received);  // handed on with the answer
        }
        service::Completion done{flight.tag, service::HttpResponse{200, std::move(flight.body)}};
        m_flights.erase(next);
        return done;
      }
      flight.next += interval;
      if (wants_room) {
        return std::nullopt;
      }
    }
  }

  void abandon_all() override {
    for (const Flight& flight : m_flights) {
      if (m_budget != nullptr) {
        m_budget->give_back(flight.tag, flight.received);
      }
    }
    m_flights.clear();
  }

 private:
  struct Flight {
    service::RequestTag tag;
    std::string body;
    std::chrono::milliseconds latency;
    service::Instant next{};
    std::size_t received = 0;
    bool paused = false;
    bool dropped = false;  // sent again once its turn has come

    service::Instant waiting_time() const {
      return paused ? service::Instant::max() : next;
    }
  };

  // A paused answer goes on once there is room for a piece; a dropped one
  // is sent again once its turn has come.
  void wake_held() {
    for (Flight& flight : m_flights) {
      if (!flight.paused || m_budget == nullptr) {
        flight.paused = false;
        continue;
      }
      const bool resend = cancels || flight.dropped;
      if (resend ? m_budget->is_first(flight.tag) : m_budget->admits(flight.tag, piece)) {
        flight.paused = false;
        flight.dropped = false;
        flight.next = clock.now() + (resend ? flight.latency : interval);
        resent += resend ? 1 : 0;
      }
    }
  }

  void make_room_for_first() {
    for (auto flight = m_flights.rbegin();
         flight != m_flights.rend() && m_budget != nullptr && m_budget->held() > m_budget->limit();
         ++flight) {
      if (!m_budget->is_first(flight->tag) && flight->received > 0) {
        ++holdups;
        m_budget->give_back(flight->tag, flight->received);
        flight->received = 0;
        flight->paused = true;
        flight->dropped = true;
      }
    }
  }

  void take(Flight& flight, std::size_t bytes) {
    flight.received += bytes;
    if (m_budget == nullptr) {
      return;
    }
    m_budget->take(flight.tag, bytes);
    std::size_t first = 0;
    for (const Flight& each : m_flights) {
      if (m_budget->is_first(each.tag)) {
        first += each.received;
      }
    }
    most_held_besides_first = std::max(most_held_besides_first, m_budget->held() - first);
  }

  std::vector<Flight> m_flights;
  service::BodyBudget* m_budget = nullptr;
};

}  // namespace plivex::testing

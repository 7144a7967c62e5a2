// SPDX-License-Identifier: MIT
#include "service/shift_fetch.hpp"

#include <algorithm>
#include <string>
#include <utility>

#include "service/body_budget.hpp"
#include "service/json_body.hpp"

namespace plivex::service {
namespace {

using nlohmann::ordered_json;
using std::chrono::milliseconds;

// Hands the elements of a JSON array body to `sink` in batches as they are
// parsed, then ends the response. The number of records when the body was a
// whole array; std::nullopt when not.
std::optional<std::size_t> hand_over_records(const std::string& body, ShiftSink& sink) {
  std::vector<ordered_json> batch;
  std::size_t records = 0;
  const bool complete = for_each_array_element(body, [&](ordered_json&& record) {
    batch.push_back(std::move(record));
    ++records;
    if (batch.size() == k_records_per_batch) {
      sink.take(std::move(batch));
      batch.clear();
    }
  });
  if (complete && !batch.empty()) {
    sink.take(std::move(batch));
  }
  sink.end_response(complete);
  return complete ? std::optional(records) : std::nullopt;
}

// The requests in flight at once: as many as the transport carries at once
// to good effect, and no more than options.max_parallel when it is set.
std::size_t window_of(const Transport& transport, const FetchOptions& options) {
  const std::size_t carried = std::max<std::size_t>(transport.concurrency(), 1);
  return options.max_parallel > 0 ? std::min(options.max_parallel, carried) : carried;
}

// Lets a transport hold bodies to the fetch's budget for as long as it lives.
class BudgetInUse {
 public:
  BudgetInUse(Transport& transport, BodyBudget& budget) : m_transport(transport) {
    m_transport.use_budget(&budget);
  }
  ~BudgetInUse() { m_transport.use_budget(nullptr); }
  BudgetInUse(const BudgetInUse&) = delete;
  BudgetInUse& operator=(const BudgetInUse&) = delete;

 private:
  Transport& m_transport;
};

// One fetch in progress. Requests are started in order within a window that
// slides behind the oldest one not yet handed over, and their bodies are held
// to a byte budget (BodyBudget) until their turn.
class OrderedFetch {
 public:
  OrderedFetch(Transport& transport, const std::vector<ShiftRequest>& requests, ShiftSink& sink,
               const FetchOptions& options, const FetchProgress& progress)
      : m_transport(transport),
        m_requests(requests),
        m_sink(sink),
        m_options(options),
        m_progress(progress),
        m_clock(options.clock != nullptr ? *options.clock : steady_fetch_clock()),
        m_window(window_of(transport, options)),
        m_slots(requests.size()),
        m_budget(options.body_budget) {}

  FetchOutcome run() {
    const BudgetInUse in_use(m_transport, m_budget);
    m_deadline = m_clock.now() + m_options.deadline;
    m_outcome.requests = m_requests.size();
    report();
    while (m_next_to_hand < m_slots.size()) {
      // The deadline ends the whole job: what has not been answered in full
      // by then has failed, and what has is still handed over.
      if (!m_given_up && m_clock.now() >= m_deadline) {
        give_up_outstanding();
      }
      m_budget.set_first(m_next_to_hand);
      if (is_settled(m_next_to_hand)) {
        hand_over(m_next_to_hand++);
        continue;
      }
      if (m_slots[m_next_to_hand].state == State::dropped) {
        --m_slots[m_next_to_hand].tries;  // sent again for room, not for a failure
        send(m_next_to_hand);
      }
      while (m_next_to_start < m_slots.size() && m_next_to_start < m_next_to_hand + m_window) {
        send(m_next_to_start++);
      }
      const Instant now = m_clock.now();
      for (std::size_t i = m_next_to_hand; i < m_next_to_start; ++i) {
        if (m_slots[i].state == State::backing_off && m_slots[i].due <= now) {
          send(i);
        }
      }
      if (is_settled(m_next_to_hand)) {
        continue;
      }
      wait(now);
      make_room();
    }
    m_outcome.most_held = m_budget.peak();
    return m_outcome;
  }

 private:
  // `dropped`: answered, but the answer made room for the first's and is
  // sent again once its turn has come.
  enum class State { idle, in_flight, backing_off, answered, failed, dropped };

  struct Slot {
    State state = State::idle;
    bool unauthorised_form = false;  // sending on_unauthorised now
    int tries = 0;                   // of the form being sent
    Instant due{};                   // of the next try, when backing off
    std::string body;                // of a 200 answer, until its turn
    bool done = false;               // counted in the progress
  };

  bool is_settled(std::size_t index) const {
    return m_slots[index].state == State::answered || m_slots[index].state == State::failed;
  }

  void send(std::size_t index) {
    Slot& slot = m_slots[index];
    const auto left = std::chrono::floor<milliseconds>(m_deadline - m_clock.now());
    if (left.count() <= 0) {
      end(index, State::failed);
      return;
    }
    const ShiftRequest& shift = m_requests[index];
    HttpRequest request = slot.unauthorised_form ? *shift.on_unauthorised : shift.request;
    request.timeout = left;
    request.stall_timeout = m_options.stall_timeout;
    ++slot.tries;
    slot.state = State::in_flight;
    ++m_in_flight;
    m_transport.submit(index, std::move(request));
  }

  // Until the next answer, the next retry or the deadline, whichever comes first.
  void wait(Instant now) {
    Instant wake = m_deadline;
    for (std::size_t i = m_next_to_hand; i < m_next_to_start; ++i) {
      if (m_slots[i].state == State::backing_off) {
        wake = std::min(wake, m_slots[i].due);
      }
    }
    if (m_in_flight == 0) {
      m_clock.sleep_until(wake);
      return;
    }
    const auto max_wait = std::chrono::ceil<milliseconds>(wake - now);
    if (auto done = m_transport.next_completion(std::max(max_wait, milliseconds(0)))) {
      settle(std::move(*done));
    }
  }

  void settle(Completion&& done) {
    if (done.tag >= m_slots.size() || m_slots[done.tag].state != State::in_flight) {
      return;  // not ours, or given up on
    }
    const auto index = static_cast<std::size_t>(done.tag);
    Slot& slot = m_slots[index];
    --m_in_flight;
    if (auto* response = std::get_if<HttpResponse>(&done.result)) {
      if (response->status == 200) {
        slot.body = std::move(response->body);
        m_budget.queue(slot.body.size());
        end(index, State::answered);
        return;
      }
      // Some deployments only accept the token as a query parameter.
      if (response->status == 401 && !slot.unauthorised_form &&
          m_requests[index].on_unauthorised) {
        slot.unauthorised_form = true;
        slot.tries = 0;
        send(index);
        return;
      }
    }
    if (!is_transient(done.result) || slot.tries > m_options.retry.max_retries) {
      end(index, State::failed);
      return;
    }
    const Instant due = m_clock.now() + retry_delay(m_options.retry, slot.tries, done.result);
    if (due >= m_deadline) {
      end(index, State::failed);  // the retry could not finish in time
      return;
    }
    slot.state = State::backing_off;
    slot.due = due;
  }

  void end(std::size_t index, State state) {
    Slot& slot = m_slots[index];
    slot.state = state;
    if (!slot.done) {
      slot.done = true;
      ++m_done;
      report();
    }
  }

  // The answer whose turn is next has taken what is held past the budget:
  // queued answers give it their room, the latest in request order first.
  void make_room() {
    for (std::size_t i = m_slots.size(); i-- > m_next_to_hand + 1 && m_budget.wants_room();) {
      if (m_slots[i].state == State::answered) {
        drop_body(m_slots[i]);
        m_slots[i].state = State::dropped;
      }
    }
  }

  void hand_over(std::size_t index) {
    Slot& slot = m_slots[index];
    if (slot.state == State::answered) {
      if (const auto records = hand_over_records(slot.body, m_sink)) {
        m_outcome.records += *records;
      } else {
        ++m_outcome.failed;
      }
    } else {
      ++m_outcome.failed;
    }
    drop_body(slot);
  }

  void drop_body(Slot& slot) {
    m_budget.unqueue(slot.body.size());
    std::string().swap(slot.body);
  }

  void give_up_outstanding() {
    m_given_up = true;
    m_transport.abandon_all();
    m_in_flight = 0;
    for (std::size_t i = m_next_to_hand; i < m_slots.size(); ++i) {
      if (!is_settled(i)) {
        end(i, State::failed);
      }
    }
    m_next_to_start = m_slots.size();
  }

  void report() const {
    if (m_progress) {
      m_progress(m_done, m_slots.size());
    }
  }

  Transport& m_transport;
  const std::vector<ShiftRequest>& m_requests;
  ShiftSink& m_sink;
  const FetchOptions& m_options;
  const FetchProgress& m_progress;
  FetchClock& m_clock;
  const std::size_t m_window;
  std::vector<Slot> m_slots;
  BodyBudget m_budget;
  Instant m_deadline{};
  bool m_given_up = false;
  std::size_t m_next_to_hand = 0;
  std::size_t m_next_to_start = 0;
  std::size_t m_in_flight = 0;
  std::size_t m_done = 0;
  FetchOutcome m_outcome;
};

}  // namespace

FetchOutcome fetch_in_order(Transport& transport, const std::vector<ShiftRequest>& requests,
                            ShiftSink& sink, const FetchOptions& options,
                            const FetchProgress& progress) {
  return OrderedFetch(transport, requests, sink, options, progress).run();
}

}  // namespace plivex::service

// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <optional>

#include "service/transport.hpp"

namespace plivex::service {

// Bytes of response bodies a fetch may hold at once, received and not yet
// folded, whatever the number of requests in flight.
inline constexpr std::size_t k_body_budget = std::size_t{64} * 1024 * 1024;

// The bytes of response bodies a fetch holds, against its budget. The answer
// whose turn comes next (`first`) may always grow, up to the transport's cap
// for one answer, so that the fetch can always move on; every other answer
// takes bytes only while everything held stays within the budget (and a
// transport may drop what others hold to make room for the first). A
// transport counts the bytes of the answers it is receiving and gives them
// back when it hands an answer over or drops it; the fetch queues the answers
// it keeps until their turn, and drops some when the first needs their room.
class BodyBudget {
 public:
  explicit BodyBudget(std::size_t limit = k_body_budget) : m_limit(limit) {}

  std::size_t limit() const { return m_limit; }
  std::size_t held() const { return m_held; }
  // The most ever held at once.
  std::size_t peak() const { return m_peak; }

  // The request whose answer is handed over next; std::nullopt: none.
  void set_first(std::optional<RequestTag> tag) { m_first = tag; }
  bool is_first(RequestTag tag) const { return m_first == tag; }

  // Whether `bytes` more for the answer to `tag` fit.
  bool admits(RequestTag tag, std::size_t bytes) const {
    return is_first(tag) || (m_held <= m_limit && bytes <= m_limit - m_held);
  }

  void take(std::size_t bytes);
  void give_back(std::size_t bytes);
  // Answers the fetch keeps whole until their turn.
  void queue(std::size_t bytes);
  void unqueue(std::size_t bytes);
  // Whether the first has taken what is held past the budget while answers
  // are queued whose room it could have: a transport returns to let the
  // fetch drop some.
  bool wants_room() const { return m_held > m_limit && m_queued > 0; }

 private:
  std::size_t m_limit;
  std::size_t m_held = 0;
  std::size_t m_queued = 0;
  std::size_t m_peak = 0;
  std::optional<RequestTag> m_first;
};

}  // namespace plivex::service

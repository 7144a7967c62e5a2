// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <map>
#include <optional>

#include "service/transport.hpp"

namespace plivex::service {

// Bytes of response bodies a fetch may hold at once, received and not yet
// folded, whatever the number of requests in flight.
inline constexpr std::size_t k_body_budget = std::size_t{64} * 1024 * 1024;

// The bytes of response bodies a fetch holds, against its budget. The answer
// whose turn comes next (`first`) may always grow, up to the transport's cap
// for one answer, so that the fetch can always move on. Every other answer
// takes bytes only while everything held stays within the budget together
// with what the answers before it in the fetch's order have announced and
// not yet received: an answer is never given room that one handed over
// before it will need. Only an answer that grows past what it announced (or
// that announced nothing) can take what is held past the budget; a transport
// then drops what others hold to make room for the first. A transport
// counts the bytes of the answers it is receiving and gives them back when
// it hands an answer over or drops it; the fetch queues the answers it keeps
// until their turn, and drops some when the first needs their room.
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

  // The answer to `tag` has announced `bytes` more to come (its length less
  // what arrived of it).
  void expect(RequestTag tag, std::size_t bytes);
  // Whether `bytes` more for the answer to `tag` fit.
  bool admits(RequestTag tag, std::size_t bytes) const;

  // Counts `bytes` of the answer to `tag`, which has that many fewer to come.
  void take(RequestTag tag, std::size_t bytes);
  // Gives back `bytes` of the answer to `tag`, which is handed over or
  // dropped: nothing more of it is expected.
  void give_back(RequestTag tag, std::size_t bytes);
  // Answers the fetch keeps whole until their turn.
  void queue(std::size_t bytes);
  void unqueue(std::size_t bytes);
  // Whether the first has taken what is held past the budget while answers
  // are queued whose room it could have: a transport returns to let the
  // fetch drop some.
  bool wants_room() const { return m_held > m_limit && m_queued > 0; }

 private:
  // What the answers between the first and `tag` have yet to receive.
  std::size_t expected_before(RequestTag tag) const;
  void count(std::size_t bytes);
  void uncount(std::size_t bytes);

  std::size_t m_limit;
  std::size_t m_held = 0;
  std::size_t m_queued = 0;
  std::size_t m_peak = 0;
  std::optional<RequestTag> m_first;
  std::map<RequestTag, std::size_t> m_expected;  // announced and not yet received, by answer
};

}  // namespace plivex::service

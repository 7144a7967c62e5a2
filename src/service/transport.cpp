// SPDX-License-Identifier: MIT
#include "service/transport.hpp"

#include <algorithm>

namespace plivex::service {

// Default transport behaviour, one request at a time: submit only queues, and next_completion
// itself sends the queued request with the lowest tag, whatever the wait allowed. Warm-up and the
// budget have no effect here, and abandon_all empties the queue.
void Transport::warm_up(const std::string& /*url*/) {}

std::size_t Transport::concurrency() const { return 1; }

void Transport::use_budget(BodyBudget* /*budget*/) {}

void Transport::submit(RequestTag tag, HttpRequest request) {
  m_queued.emplace_back(tag, std::move(request));
}

std::optional<Completion> Transport::next_completion(std::chrono::milliseconds /*max_wait*/) {
  if (m_queued.empty()) {
    return std::nullopt;
  }
  const auto lowest = std::min_element(
      m_queued.begin(), m_queued.end(),
      [](const auto& left, const auto& right) { return left.first < right.first; });
  // Moved out before the erase, which invalidates the iterator.
  const auto [tag, request] = std::move(*lowest);
  m_queued.erase(lowest);
  return Completion{tag, send(request)};
}

void Transport::abandon_all() { m_queued.clear(); }

}  // namespace plivex::service

// SPDX-License-Identifier: MIT
#include "service/body_budget.hpp"

#include <algorithm>

namespace plivex::service {

void BodyBudget::take(std::size_t bytes) {
  m_held += bytes;
  m_peak = std::max(m_peak, m_held);
}

// Clamped to what is held: giving back 5 bytes with 3 held leaves 0, where a plain subtraction
// would wrap the unsigned count.
void BodyBudget::give_back(std::size_t bytes) { m_held -= std::min(bytes, m_held); }

void BodyBudget::queue(std::size_t bytes) {
  take(bytes);
  m_queued += bytes;
}

void BodyBudget::unqueue(std::size_t bytes) {
  give_back(bytes);
  m_queued -= std::min(bytes, m_queued);
}

}  // namespace plivex::service

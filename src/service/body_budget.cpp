// SPDX-License-Identifier: MIT
#include "service/body_budget.hpp"

#include <algorithm>

namespace plivex::service {

void BodyBudget::take(std::size_t bytes) {
  m_held += bytes;
  m_peak = std::max(m_peak, m_held);
}

void BodyBudget::give_back(std::size_t bytes) { m_held -= std::min(bytes, m_held); }

}  // namespace plivex::service

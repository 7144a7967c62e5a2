// SPDX-License-Identifier: MIT
#include "service/body_budget.hpp"

#include <algorithm>

namespace plivex::service {

void BodyBudget::expect(RequestTag tag, std::size_t bytes) {
  if (bytes > 0) {
    m_expected[tag] = bytes;
  } else {
    m_expected.erase(tag);
  }
}

bool BodyBudget::admits(RequestTag tag, std::size_t bytes) const {
  if (is_first(tag)) {
    return true;
  }
  const std::size_t reserved = expected_before(tag);
  // The comparisons run in this order so that no unsigned subtraction wraps. With a limit of 64,
  // 40 held and 10 reserved, up to 14 more fit.
  return m_held <= m_limit && reserved <= m_limit - m_held && bytes <= m_limit - m_held - reserved;
}

std::size_t BodyBudget::expected_before(RequestTag tag) const {
  std::size_t reserved = 0;
  const auto from = m_first ? m_expected.lower_bound(*m_first) : m_expected.begin();
  for (auto it = from; it != m_expected.end() && it->first < tag; ++it) {
    // Each addend is cut to what is left of the limit, so the sum stops there and cannot overflow,
    // however much was announced: with a limit of 64, 50 and 30 give 64.
    reserved += std::min(it->second, m_limit - std::min(reserved, m_limit));
  }
  return reserved;
}

void BodyBudget::take(RequestTag tag, std::size_t bytes) {
  count(bytes);
  if (const auto it = m_expected.find(tag); it != m_expected.end()) {
    // An answer longer than announced stops at zero and loses its entry, so it reserves nothing
    // more.
    it->second -= std::min(bytes, it->second);
    if (it->second == 0) {
      m_expected.erase(it);
    }
  }
}

void BodyBudget::give_back(RequestTag tag, std::size_t bytes) {
  uncount(bytes);
  m_expected.erase(tag);
}

void BodyBudget::queue(std::size_t bytes) {
  count(bytes);
  m_queued += bytes;
}

void BodyBudget::unqueue(std::size_t bytes) {
  uncount(bytes);
  m_queued -= std::min(bytes, m_queued);
}

void BodyBudget::count(std::size_t bytes) {
  m_held += bytes;
  m_peak = std::max(m_peak, m_held);
}

void BodyBudget::uncount(std::size_t bytes) { m_held -= std::min(bytes, m_held); }

}  // namespace plivex::service

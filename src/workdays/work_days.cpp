// SPDX-License-Identifier: MIT
#include "workdays/work_days.hpp"

namespace plivex::workdays {

WorkDay* WorkDays::find(std::string_view day_key) {
  auto found = m_index.find(std::string(day_key));
  return found == m_index.end() ? nullptr : &m_entries[found->second].second;
}

WorkDay& WorkDays::add(std::string day_key, WorkDay day) {
  m_index.emplace(day_key, m_entries.size());
  m_entries.emplace_back(std::move(day_key), std::move(day));
  return m_entries.back().second;
}

}  // namespace plivex::workdays

// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace plivex::workdays {

// One worked day: the hours worked and the description of its first counted
// shift record (normally a text; another JSON value passes through).
struct WorkDay {
  double hours = 0.0;
  nlohmann::ordered_json text;
};

// Worked days keyed by day key ("YYYY-MM-DD"), in the order in which each
// day's first counted record arrived.
class WorkDays {
 public:
  using Entry = std::pair<std::string, WorkDay>;

  // The entry for `day_key`, or nullptr.
  WorkDay* find(std::string_view day_key);
  // Adds a day at the end; the key must not be present yet.
  WorkDay& add(std::string day_key, WorkDay day);

  const std::vector<Entry>& entries() const { return m_entries; }
  std::size_t size() const { return m_entries.size(); }
  bool empty() const { return m_entries.empty(); }
  auto begin() const { return m_entries.begin(); }
  auto end() const { return m_entries.end(); }

 private:
  std::vector<Entry> m_entries;
  std::unordered_map<std::string, std::size_t> m_index;
};

}  // namespace plivex::workdays

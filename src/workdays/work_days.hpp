// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace plivex::workdays {

// A day's description: normally a text; another JSON value from the service
// passes through as it came. Held behind a pointer so that what only passes
// worked days around need not compile the JSON library.
class Description {
 public:
  // JSON null.
  Description();
  Description(const char* text);  // NOLINT(google-explicit-constructor)
  Description(std::string text);  // NOLINT(google-explicit-constructor)
  explicit Description(nlohmann::ordered_json value);
  Description(const Description& other);
  Description& operator=(const Description& other);
  Description(Description&&) noexcept;
  Description& operator=(Description&&) noexcept;
  ~Description();

  // The description as the service gave it (null once moved from).
  const nlohmann::ordered_json& value() const;

  bool operator==(const Description& other) const;

 private:
  std::unique_ptr<nlohmann::ordered_json> m_value;
};

// One worked day: the hours worked and the description of its first counted
// shift record.
struct WorkDay {
  double hours = 0.0;
  Description text;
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

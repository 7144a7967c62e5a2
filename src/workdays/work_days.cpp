// SPDX-License-Identifier: MIT
#include "workdays/work_days.hpp"

#include <nlohmann/json.hpp>

namespace plivex::workdays {

// Allocates nothing: the empty pointer reads as JSON null through value().
Description::Description() = default;

Description::Description(const char* text)
    : m_value(std::make_unique<nlohmann::ordered_json>(text)) {}

Description::Description(std::string text)
    : m_value(std::make_unique<nlohmann::ordered_json>(std::move(text))) {}

Description::Description(nlohmann::ordered_json value)
    : m_value(std::make_unique<nlohmann::ordered_json>(std::move(value))) {}

// Each description owns its value, so a copy duplicates the JSON; an empty one stays empty.
Description::Description(const Description& other)
    : m_value(other.m_value ? std::make_unique<nlohmann::ordered_json>(*other.m_value) : nullptr) {}

Description& Description::operator=(const Description& other) {
  // The new value is built before the old one is released, so a failed allocation leaves this
  // description unchanged.
  if (this != &other) {
    m_value = other.m_value ? std::make_unique<nlohmann::ordered_json>(*other.m_value) : nullptr;
  }
  return *this;
}

Description::Description(Description&&) noexcept = default;
Description& Description::operator=(Description&&) noexcept = default;
Description::~Description() = default;

const nlohmann::ordered_json& Description::value() const {
  // Null is what a default or moved-from description stands for.
  static const nlohmann::ordered_json k_null;
  // The reference into m_value holds only until this description is assigned to, moved from or
  // destroyed.
  return m_value ? *m_value : k_null;
}

// Comparing through value() makes a default description equal to one that holds an explicit null.
bool Description::operator==(const Description& other) const { return value() == other.value(); }

std::string description_text(const nlohmann::ordered_json& value) {
  // Text is returned bare, since dump() would add quotes and escapes.
  if (value.is_string()) {
    return value.get<std::string>();
  }
  // With `replace`, invalid UTF-8 becomes a replacement character; the default handler would
  // throw. The -1 keeps the output on one line.
  return value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

WorkDay* WorkDays::find(calendar::Date date) {
  auto found = m_by_date.find(date);
  return found == m_by_date.end() ? nullptr : &m_entries[found->second].second;
}

WorkDay& WorkDays::add(calendar::Date date, WorkDay day) {
  // The size before the append is the new entry's index, 0 for the first, so this must come before
  // emplace_back.
  m_by_date.emplace(date, m_entries.size());
  m_entries.emplace_back(date, std::move(day));
  return m_entries.back().second;
}

double total_hours(const WorkDays& days) {
  double total = 0.0;
  for (const auto& entry : days) {
    total += entry.second.hours;
  }
  return total;
}

}  // namespace plivex::workdays

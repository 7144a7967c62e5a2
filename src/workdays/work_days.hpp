// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "calendar/local_date_time.hpp"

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

// A description's value as text: a JSON text as it is, any other JSON value
// as its compact JSON text (invalid UTF-8 in it replaced).
std::string description_text(const nlohmann::ordered_json& value);

// One worked day: the hours worked and the description of its first counted
// shift record.
struct WorkDay {
  double hours = 0.0;
  Description text;
};

// Worked days keyed by their date. Iterating gives them in the order in
// which each day's first counted record arrived (the JSON export's order);
// oldest_first() and newest_first() give them in date order.
class WorkDays {
 public:
  using Entry = std::pair<calendar::Date, WorkDay>;

  // The entry for `date`, or nullptr.
  WorkDay* find(calendar::Date date);
  // Adds a day at the end; the date must not be present yet.
  WorkDay& add(calendar::Date date, WorkDay day);

  const std::vector<Entry>& entries() const { return m_entries; }
  std::size_t size() const { return m_entries.size(); }
  bool empty() const { return m_entries.empty(); }
  auto begin() const { return m_entries.begin(); }
  auto end() const { return m_entries.end(); }

  // The entries in date order, read through an iterator over the index.
  template <typename IndexIterator>
  class DateOrder {
   public:
    class Iterator {
     public:
      Iterator(IndexIterator at, const std::vector<Entry>* entries)
          : m_at(at), m_entries(entries) {}
      const Entry& operator*() const { return (*m_entries)[m_at->second]; }
      Iterator& operator++() {
        ++m_at;
        return *this;
      }
      bool operator==(const Iterator& other) const { return m_at == other.m_at; }

     private:
      IndexIterator m_at;
      const std::vector<Entry>* m_entries;
    };

    DateOrder(IndexIterator first, IndexIterator last, const std::vector<Entry>* entries)
        : m_first(first), m_last(last), m_entries(entries) {}
    Iterator begin() const { return {m_first, m_entries}; }
    Iterator end() const { return {m_last, m_entries}; }

   private:
    IndexIterator m_first;
    IndexIterator m_last;
    const std::vector<Entry>* m_entries;
  };

  // The entries from the oldest day to the newest, without copying them.
  auto oldest_first() const { return DateOrder{m_by_date.begin(), m_by_date.end(), &m_entries}; }
  // The entries from the newest day to the oldest.
  auto newest_first() const { return DateOrder{m_by_date.rbegin(), m_by_date.rend(), &m_entries}; }

 private:
  std::vector<Entry> m_entries;
  // Each date's place in m_entries; the map keeps the dates in order.
  std::map<calendar::Date, std::size_t> m_by_date;
};

// The days' hours added up in arrival order, unrounded: the report's total.
double total_hours(const WorkDays& days);

}  // namespace plivex::workdays

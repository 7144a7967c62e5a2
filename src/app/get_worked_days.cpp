// SPDX-License-Identifier: MIT
#include "app/get_worked_days.hpp"

#include <cstddef>
#include <utility>
#include <vector>

#include "app/shell.hpp"
#include "service/plivex_client.hpp"
#include "workdays/aggregation.hpp"

namespace plivex::app {
namespace {

// Folds each response's records as they arrive; the records of a response
// found faulty part-way are withdrawn.
class FoldingSink final : public service::ShiftSink {
 public:
  explicit FoldingSink(const workdays::Period& period) : m_fold(period) {}

  void take(std::vector<nlohmann::ordered_json>&& records) override {
    m_pending += records.size();
    for (const auto& record : records) {
      m_fold.add(record);
    }
  }

  void end_response(bool complete) override {
    if (complete) {
      m_fold.commit();
      m_fetched += m_pending;
    } else {
      m_fold.withdraw();
    }
    m_pending = 0;
  }

  std::size_t fetched() const { return m_fetched; }
  workdays::WorkDays take_days() && { return std::move(m_fold).take(); }

 private:
  workdays::WorkDayFold m_fold;
  std::size_t m_pending = 0;
  std::size_t m_fetched = 0;
};

}  // namespace

std::optional<workdays::WorkDays> get_worked_days(service::PlivexClient& client, Shell& shell,
                                                  const workdays::Period& period) {
  // Each response is folded as it arrives: a long period's decoded records,
  // several times the size of their text, are never all held at once. The
  // fold keeps arrival order across responses, so the days are the same.
  FoldingSink sink(period);
  const auto outcome = shell.console.status(
      shell.themed("[highlight]INITIALIZING DATA RETRIEVAL...[/highlight]", "Fetching data..."),
      [&] { return client.fetch_employee_actual_shifts(period.start, period.end, sink); });
  if (!outcome || sink.fetched() == 0) {
    return std::nullopt;
  }
  return std::move(sink).take_days();
}

}  // namespace plivex::app

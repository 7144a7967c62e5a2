// SPDX-License-Identifier: MIT
#include "app/get_worked_days.hpp"

#include <cstddef>
#include <string>
#include <string_view>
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
  FoldingSink(const workdays::Period& period, calendar::Date today) : m_fold(period, today) {}

  void take(std::vector<nlohmann::ordered_json>&& records) override {
    for (const auto& record : records) {
      m_fold.add(record);
    }
  }

  void end_response(bool complete) override {
    if (complete) {
      m_fold.commit();
    } else {
      m_fold.withdraw();
    }
  }

  workdays::FoldedDays take_days() && { return std::move(m_fold).take(); }

 private:
  workdays::WorkDayFold m_fold;
};

}  // namespace

std::optional<FetchedDays> get_worked_days(service::PlivexClient& client, Shell& shell,
                                           const workdays::Period& period) {
  // Each response is folded as it arrives: a long period's decoded records,
  // several times the size of their text, are never all held at once. The
  // fold keeps arrival order across responses, so the days are the same.
  FoldingSink sink(period, calendar::calendar_date(shell.now()));
  const std::string_view status =
      shell.themed("[highlight]INITIALIZING DATA RETRIEVAL...[/highlight]", "Fetching data...");
  const std::string_view counted =
      shell.themed("[highlight]INITIALIZING DATA RETRIEVAL... {}/{}[/highlight]",
                   "Fetching data... {}/{}");
  const auto outcome = shell.console.status(status, [&](ui::Spinner& spinner) {
    return client.fetch_employee_actual_shifts(
        period.start, period.end, sink, [&](std::size_t done, std::size_t total) {
          spinner.set_status(
              ui::markup(counted, {std::to_string(done), std::to_string(total)}));
        });
  });
  if (!outcome) {
    return std::nullopt;
  }
  workdays::FoldedDays folded = std::move(sink).take_days();
  return FetchedDays{std::move(folded.worked), outcome->requests, outcome->failed,
                     outcome->records, folded.unreadable};
}

std::string count_of_records(std::size_t count) {
  return std::to_string(count) + (count == 1 ? " record" : " records");
}

}  // namespace plivex::app

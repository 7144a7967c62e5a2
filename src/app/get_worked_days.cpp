// SPDX-License-Identifier: MIT
#include "app/get_worked_days.hpp"

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/shell.hpp"
#include "service/plivex_client.hpp"
#include "schedule/shift_listing.hpp"
#include "workdays/aggregation.hpp"

namespace plivex::app {
namespace {

// Hands each response's records to `Folding` (the fold of worked days, or
// the listing of shifts) as they arrive; the records of a response found
// faulty part-way are withdrawn.
template <typename Folding>
class FoldingSink final : public service::ShiftSink {
 public:
  explicit FoldingSink(Folding& folding) : m_folding(folding) {}

  void take(std::vector<nlohmann::ordered_json>&& records) override {
    for (const auto& record : records) {
      m_folding.add(record);
    }
  }

  void end_response(bool complete) override {
    if (complete) {
      m_folding.commit();
    } else {
      m_folding.withdraw();
    }
  }

 private:
  Folding& m_folding;
};

// Fetches the period's records into `folding` under the spinner.
template <typename Folding>
std::optional<service::FetchOutcome> fetch_into(Folding& folding, service::PlivexClient& client,
                                                Shell& shell, const workdays::Period& period) {
  FoldingSink<Folding> sink(folding);
  const std::string_view status = shell.text(TextId::fetching);
  const std::string_view counted = shell.text(TextId::fetching_counted);
  return shell.console.status(status, [&](ui::Spinner& spinner) {
    return client.fetch_employee_actual_shifts(
        period.start, period.end, sink, [&](std::size_t done, std::size_t total) {
          spinner.set_status(ui::markup(counted, {std::to_string(done), std::to_string(total)}));
        });
  });
}

}  // namespace

std::optional<FetchedDays> get_worked_days(service::PlivexClient& client, Shell& shell,
                                           const workdays::Period& period, Fold fold) {
  // Each response is folded as it arrives: a long period's decoded records,
  // several times the size of their text, are never all held at once. The
  // fold keeps arrival order across responses, so the days are the same.
  const calendar::LocalDateTime now = shell.now();
  FetchedDays fetched;
  std::optional<service::FetchOutcome> outcome;
  if (fold == Fold::shifts) {
    const schedule::ReadingTime when{calendar::calendar_date(now),
                                     calendar::instant_at(shell.zone, now)};
    schedule::ShiftListing listing(period, when, shell.zone);
    outcome = fetch_into(listing, client, shell, period);
    fetched.shifts = std::move(listing).take();
    fetched.unreadable = fetched.shifts.unreadable;
  } else {
    workdays::WorkDayFold days(period, calendar::calendar_date(now), shell.zone);
    outcome = fetch_into(days, client, shell, period);
    workdays::FoldedDays folded = std::move(days).take();
    fetched.days = std::move(folded.worked);
    fetched.absences = std::move(folded.absences);
    fetched.unreadable = folded.unreadable;
  }
  if (!outcome) {
    return std::nullopt;
  }
  fetched.requests = outcome->requests;
  fetched.failed = outcome->failed;
  fetched.records = outcome->records;
  return fetched;
}

}  // namespace plivex::app

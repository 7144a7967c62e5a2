// SPDX-License-Identifier: MIT
// fold_scale: fetches RECORDS generated shift records in RESPONSES responses
// through PlivexClient (so they are decoded as the client decodes them) and
// folds them; prints one JSON line of CPU times and memory. The time spent
// folding is measured apart; the rest is decoding. One size per
// process, so that the peak RSS belongs to that size alone.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "process_measure.hpp"
#include "service/plivex_client.hpp"
#include "shift_texts.hpp"
#include "support/collected_shifts.hpp"
#include "workdays/aggregation.hpp"
#include "support/test_time_zones.hpp"

namespace {

using namespace std::chrono;
using plivex::bench::cpu_seconds;
using plivex::calendar::LocalDateTime;

// Folds each response as it arrives, as get_worked_days does, timing the
// fold apart from the decoding around it.
struct TimedFoldSink final : plivex::service::ShiftSink {
  explicit TimedFoldSink(const plivex::workdays::Period& period)
      : fold(period, plivex::calendar::calendar_date(period.end), plivex::testing::utc()) {}

  void take(std::vector<nlohmann::ordered_json>&& records) override {
    const double t1 = cpu_seconds();
    decoded += records.size();
    for (const auto& record : records) {
      fold.add(record);
    }
    fold_cpu += cpu_seconds() - t1;
  }

  void end_response(bool complete) override {
    const double t1 = cpu_seconds();
    if (complete) {
      fold.commit();
    } else {
      fold.withdraw();
    }
    fold_cpu += cpu_seconds() - t1;
  }

  plivex::workdays::WorkDayFold fold;
  std::size_t decoded = 0;
  double fold_cpu = 0.0;
};

}  // namespace

int main(int argc, char** argv) {
  const bool whole = argc > 1 && std::string(argv[argc - 1]) == "--whole";
  const int counts = whole ? argc - 1 : argc;
  if (counts < 2 || counts > 3) {
    std::fputs("usage: fold_scale RECORDS [RESPONSES] [--whole]\n", stderr);
    return 2;
  }
  const auto records = static_cast<std::size_t>(std::strtoull(argv[1], nullptr, 10));
  const auto responses = counts > 2 ? static_cast<std::size_t>(std::atoi(argv[2])) : 20;
  if (records == 0 || responses == 0) {
    std::fputs("fold_scale: RECORDS and RESPONSES must be positive\n", stderr);
    return 2;
  }

  // 60-day windows: a period of 60*(R-2)+20 days makes R-1 past-shift
  // requests and the period request.
  const local_days last_day{year(2026) / March / 4};
  const local_days first_day = last_day - days(60 * (static_cast<int>(responses) - 2) + 20);
  const LocalDateTime start{first_day};
  const LocalDateTime end{last_day};
  // Records stay a day clear of the edges, so no time zone moves one out.
  const auto texts = plivex::bench::make_shift_texts(
      records, responses, sys_days{(first_day + days(1)).time_since_epoch()},
      sys_days{(last_day - days(1)).time_since_epoch()});

  plivex::bench::reset_peak_resident();
  const long rss_before = plivex::bench::status_kb("VmRSS");
  plivex::bench::CannedTransport transport(texts.bodies);
  plivex::service::PlivexClient client(transport, "https://bench.invalid");
  client.session_token = "bench";

  // As get_worked_days does: each response folded as it arrives. --whole
  // instead collects every record first and folds the list, for comparison.
  std::size_t decoded = 0;
  double fold_cpu = 0.0;
  const double t0 = cpu_seconds();
  plivex::workdays::WorkDays work_days;
  if (whole) {
    const auto shifts = plivex::testing::collect_shifts(client, start, end);
    const double t1 = cpu_seconds();
    work_days = plivex::workdays::fold_work_days(*shifts, {start, end}, last_day, plivex::testing::utc()).worked;
    fold_cpu = cpu_seconds() - t1;
    decoded = shifts->size();
  } else {
    TimedFoldSink sink({start, end});
    client.fetch_employee_actual_shifts(start, end, sink);
    decoded = sink.decoded;
    fold_cpu = sink.fold_cpu;
    work_days = std::move(sink.fold).take().worked;
  }
  const double total_cpu = cpu_seconds() - t0;
  const long peak = plivex::bench::status_kb("VmHWM");

  double hours = 0.0;
  for (const auto& [date, day] : work_days) {
    hours += day.hours;
  }
  fmt::print(
      "{{\"records\":{},\"decoded\":{},\"responses\":{},\"bytes\":{},\"whole\":{},"
      "\"decode_cpu_s\":{:.6f},"
      "\"fold_cpu_s\":{:.6f},\"rss_before_kb\":{},\"peak_rss_kb\":{},\"days\":{},"
      "\"hours\":{:.2f}}}\n",
      records, decoded, responses, texts.bytes, whole, total_cpu - fold_cpu, fold_cpu, rss_before,
      peak, work_days.size(), hours);
  return 0;
}

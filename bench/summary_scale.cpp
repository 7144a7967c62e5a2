// SPDX-License-Identifier: MIT
// summary_scale: folds RECORDS synthetic shift records spread over YEARS
// years into worked days and absences, a batch at a time as the client
// hands them over, then summarizes the days by week against a contract
// (Denmark's public holidays, three weeks off each summer and Christmas Eve,
// absences taking days off the target) and writes the summary's table, CSV
// and JSON; prints one JSON line of CPU times and memory. The records are made a batch at a time and dropped once folded,
// so the memory that stays is the days' and the buckets'. One size per
// process, so that the peak RSS belongs to that size alone.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "calendar/day_key.hpp"
#include "contract/country.hpp"
#include "process_measure.hpp"
#include "support/test_time_zones.hpp"
#include "report/summary_export.hpp"
#include "report/summary_view.hpp"
#include "ui/table_render.hpp"
#include "workdays/aggregation.hpp"
#include "workdays/summary.hpp"

namespace {

using namespace std::chrono;
using Json = nlohmann::ordered_json;
using plivex::bench::cpu_seconds;

constexpr std::size_t k_batch = 10'000;  // records a response brings, about

// The n-th of `records` records, dated in order over `span` days from
// `first`: a shift of 4 to 10 hours, some with start and end times only,
// some absent, and every 23rd day absence alone (a day of leave).
Json record(std::size_t n, std::size_t records, local_days first, long span) {
  const long day = static_cast<long>(n * static_cast<std::size_t>(span) / records);
  const std::string key = plivex::calendar::day_key(first + days{day});
  Json shift = {{"Date", key + "T08:00:00"}, {"ActualShiftText", "Kasse"}};
  if (day % 23 == 0) {
    shift["IsAbsent"] = true;
    shift["ActualShiftText"] = "Ferie";
    return shift;
  }
  switch (n % 10) {
    case 0:
      shift["StartTime"] = key + "T08:00:00";
      shift["EndTime"] = key + "T15:30:00";
      break;
    case 7:
      shift["IsAbsent"] = true;
      shift["Hours"] = 8;
      break;
    default:
      shift["ActualShiftHours"] = 4.0 + static_cast<double>(n % 25) * 0.25;
  }
  return shift;
}

// The contract: 37 hours a week, Monday to Friday, Denmark's public
// holidays, and each year three weeks off in July and Christmas Eve.
plivex::contract::Contract contract(local_days first, local_days last) {
  plivex::contract::Contract contract;
  contract.weekly_hours = 37.0;
  contract.holidays = plivex::contract::find_country("DK");
  for (year y = year_month_day{first}.year(); y <= year_month_day{last}.year(); ++y) {
    contract.days_off.push_back({local_days{y / July / 6}, local_days{y / July / 24}});
    contract.days_off.push_back({local_days{y / December / 24}, local_days{y / December / 24}});
  }
  return contract;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("usage: summary_scale RECORDS YEARS\n", stderr);
    return 2;
  }
  const auto records = static_cast<std::size_t>(std::strtoull(argv[1], nullptr, 10));
  const int years_spanned = std::atoi(argv[2]);
  if (records == 0 || years_spanned < 1 || years_spanned > 100) {
    std::fputs("summary_scale: RECORDS must be positive and YEARS from 1 to 100\n", stderr);
    return 2;
  }
  const local_days last_day{year(2026) / March / 4};
  const local_days first_day = local_days{year_month_day{last_day} - years{years_spanned}} + days{1};
  const long span = (last_day - first_day).count() + 1;
  const plivex::workdays::Period period{plivex::calendar::LocalDateTime{first_day},
                                        plivex::calendar::LocalDateTime{last_day}};

  plivex::bench::reset_peak_resident();
  const long rss_before = plivex::bench::status_kb("VmRSS");
  plivex::workdays::WorkDayFold fold(period, last_day, plivex::testing::utc());
  double fold_cpu = 0.0;
  std::vector<Json> batch;
  for (std::size_t n = 0; n < records;) {
    batch.clear();
    for (; batch.size() < k_batch && n < records; ++n) {
      batch.push_back(record(n, records, first_day, span));
    }
    const double t0 = cpu_seconds();
    for (const Json& shift : batch) {
      fold.add(shift);
    }
    fold.commit();
    fold_cpu += cpu_seconds() - t0;
  }
  batch = std::vector<Json>();  // the last batch's memory is not the summary's
  double t0 = cpu_seconds();
  const plivex::workdays::FoldedDays folded = std::move(fold).take();
  const plivex::workdays::WorkDays& work_days = folded.worked;
  fold_cpu += cpu_seconds() - t0;

  t0 = cpu_seconds();
  const auto summary =
      plivex::workdays::summarize(work_days, folded.absences, period,
                                  plivex::workdays::Grouping::week,
                                  contract(first_day, last_day), last_day);
  const double group_cpu = cpu_seconds() - t0;
  t0 = cpu_seconds();
  const std::string table = plivex::ui::render_table(
      plivex::report::summary_table(summary, plivex::report::Labels::normal(), {120, plivex::ui::BarGlyphs::blocks}), {},
      plivex::ui::ColorMode::none, 120);
  std::ostringstream csv;
  plivex::report::write_summary_csv(csv, summary);
  std::ostringstream json;
  plivex::report::write_summary_json(json, summary);
  const double write_cpu = cpu_seconds() - t0;
  const long peak = plivex::bench::status_kb("VmHWM");

  double bucket_hours = 0.0;
  for (const auto& bucket : summary.buckets) {
    bucket_hours += bucket.hours;
  }
  fmt::print(
      "{{\"records\":{},\"years\":{},\"days\":{},\"buckets\":{},\"fold_cpu_s\":{:.6f},"
      "\"group_cpu_s\":{:.6f},\"write_cpu_s\":{:.6f},\"output_bytes\":{},\"rss_before_kb\":{},"
      "\"peak_rss_kb\":{},\"hours\":{:.2f},\"bucket_hours\":{:.2f},\"holidays\":{},"
      "\"days_off\":{},\"absence_days_off\":{},\"absent_days\":{}}}\n",
      records, years_spanned, work_days.size(), summary.buckets.size(), fold_cpu, group_cpu,
      write_cpu, table.size() + csv.str().size() + json.str().size(), rss_before, peak,
      summary.hours, bucket_hours, summary.holidays.size(), summary.days_off,
      summary.absence_days_off, summary.absent_days);
  return 0;
}

// SPDX-License-Identifier: MIT
#include "report/summary_export.hpp"

#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "calendar/day_key.hpp"
#include "report/summary_figures.hpp"

namespace plivex::report {
namespace {

// A bucket's fields, by name, in the order both formats write them; texts
// are quoted for JSON (labels and day keys need no escaping).
std::vector<std::pair<std::string_view, std::string>> fields(const workdays::Summary& summary,
                                                             const workdays::Bucket& bucket,
                                                             const ShownBucket& figures,
                                                             bool json) {
  const auto text = [json](const std::string& value) { return json ? '"' + value + '"' : value; };
  // JSON has null for what is not a number; CSV leaves the field empty.
  const auto number = [json](ShownFigure figure) {
    // Tests whether there is a figure, not whether it is zero: a figure of 0 is written as "0.00".
    // format_hundredths() already returns an empty text for a missing one, so only JSON needs a
    // case of its own.
    return json && !figure ? std::string("null") : format_hundredths(figure);
  };
  std::vector<std::pair<std::string_view, std::string>> out = {
      {"period", text(bucket.label)},
      {"start", text(calendar::day_key(bucket.start))},
      {"end", text(calendar::day_key(bucket.end))},
      {"days", std::to_string(bucket.days)},
      {"hours", number(figures.hours)},
  };
  // The CSV header tests the same condition; the two have to change together, or the values would
  // stand under the wrong names. Without a target, shown_figures() fills in targets of 0, which
  // are left out here.
  if (summary.weekly_target) {
    out.emplace_back("target", number(figures.target));
    out.emplace_back("difference", number(figures.difference));
    out.emplace_back("balance", number(figures.balance));
  }
  out.emplace_back("days_off", std::to_string(bucket.days_off));
  out.emplace_back("absent_days", std::to_string(bucket.absent_days));
  return out;
}

}  // namespace

void write_summary_csv(std::ostream& out, const workdays::Summary& summary) {
  out << "period,start,end,days,hours" << (summary.weekly_target ? ",target,difference,balance" : "")
      << ",days_off,absent_days\r\n";
  // Worked out once for the whole summary, because a bucket's figures depend on the others: two
  // buckets of 1.004 hours total 2.01, so the first is shown as 1.01 and the second as 1.00. The
  // shown buckets are in the summary's order, so one index serves both.
  const ShownFigures shown = shown_figures(summary);
  for (std::size_t i = 0; i < summary.buckets.size(); ++i) {
    bool first = true;
    for (const auto& [name, value] : fields(summary, summary.buckets[i], shown.buckets[i], false)) {
      // Values are written as they are, without CSV quoting, so a bucket's label must not contain
      // a comma, a quote or a line break.
      out << (first ? "" : ",") << value;
      first = false;
    }
    out << "\r\n";
  }
}

void write_summary_json(std::ostream& out, const workdays::Summary& summary) {
  // Handled first because the closing bracket below is written on a line of its own, which fits
  // only after at least one object.
  if (summary.buckets.empty()) {
    out << "[]\n";
    return;
  }
  out << '[';
  const ShownFigures shown = shown_figures(summary);
  for (std::size_t i = 0; i < summary.buckets.size(); ++i) {
    out << (i == 0 ? "\n    {" : ",\n    {");
    bool first = true;
    for (const auto& [name, value] : fields(summary, summary.buckets[i], shown.buckets[i], true)) {
      // The value is already JSON text, quoted by fields() where it needs to be, so it gets no
      // quotes here.
      out << (first ? "\n        \"" : ",\n        \"") << name << "\": " << value;
      first = false;
    }
    out << "\n    }";
  }
  out << "\n]\n";
}

}  // namespace plivex::report

// SPDX-License-Identifier: MIT
#include "report/summary_export.hpp"

#include <cmath>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "calendar/day_key.hpp"
#include "report/number_format.hpp"

namespace plivex::report {
namespace {

// A bucket's fields, by name, in the order both formats write them; texts
// are quoted for JSON (labels and day keys need no escaping).
std::vector<std::pair<std::string_view, std::string>> fields(const workdays::Summary& summary,
                                                             const workdays::Bucket& bucket,
                                                             bool json) {
  const auto text = [json](const std::string& value) { return json ? '"' + value + '"' : value; };
  const auto number = [json](double value) {
    return json && !std::isfinite(value) ? std::string("null") : format_two_decimals(value);
  };
  std::vector<std::pair<std::string_view, std::string>> out = {
      {"period", text(bucket.label)},
      {"start", text(calendar::day_key(bucket.start))},
      {"end", text(calendar::day_key(bucket.end))},
      {"days", std::to_string(bucket.days)},
      {"hours", number(bucket.hours)},
  };
  if (summary.weekly_target) {
    out.emplace_back("target", number(bucket.target));
    out.emplace_back("difference", number(bucket.difference));
    out.emplace_back("balance", number(bucket.balance));
  }
  out.emplace_back("days_off", std::to_string(bucket.days_off));
  out.emplace_back("absent_days", std::to_string(bucket.absent_days));
  return out;
}

}  // namespace

void write_summary_csv(std::ostream& out, const workdays::Summary& summary) {
  out << "period,start,end,days,hours" << (summary.weekly_target ? ",target,difference,balance" : "")
      << ",days_off,absent_days\r\n";
  for (const workdays::Bucket& bucket : summary.buckets) {
    bool first = true;
    for (const auto& [name, value] : fields(summary, bucket, false)) {
      out << (first ? "" : ",") << value;
      first = false;
    }
    out << "\r\n";
  }
}

void write_summary_json(std::ostream& out, const workdays::Summary& summary) {
  if (summary.buckets.empty()) {
    out << "[]\n";
    return;
  }
  out << '[';
  bool first_bucket = true;
  for (const workdays::Bucket& bucket : summary.buckets) {
    out << (first_bucket ? "\n    {" : ",\n    {");
    first_bucket = false;
    bool first = true;
    for (const auto& [name, value] : fields(summary, bucket, true)) {
      out << (first ? "\n        \"" : ",\n        \"") << name << "\": " << value;
      first = false;
    }
    out << "\n    }";
  }
  out << "\n]\n";
}

}  // namespace plivex::report

// SPDX-License-Identifier: MIT
#include <chrono>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "fuzz_targets.hpp"
#include "service/json_body.hpp"
#include "workdays/aggregation.hpp"
#include "support/test_time_zones.hpp"

namespace plivex::fuzz {
namespace {

using Json = nlohmann::ordered_json;
using namespace std::chrono;

workdays::Period whole_calendar() {
  return {calendar::LocalDateTime{local_days{year{1} / January / 1}},
          calendar::LocalDateTime{local_days{year{9999} / December / 31}}};
}

// A first line "YYYY-MM-DD YYYY-MM-DD" chooses the period; otherwise every
// date counts. The JSON follows.
workdays::Period take_period(std::string_view& text) {
  const auto newline = text.find('\n');
  const auto first_line = text.substr(0, newline);
  const auto blank = first_line.find(' ');
  if (newline == std::string_view::npos || blank == std::string_view::npos) {
    return whole_calendar();
  }
  const auto start = workdays::read_custom_date(first_line.substr(0, blank));
  const auto end = workdays::read_custom_date(first_line.substr(blank + 1));
  if (!start || !end || *end < *start) {
    return whole_calendar();
  }
  text.remove_prefix(newline + 1);
  return {*start, *end + hours{24} - microseconds{1}};
}

bool same_hours(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }

void require_same_days(const workdays::WorkDays& days, const workdays::WorkDays& expected) {
  require(days.size() == expected.size(), "one entry per day with a counted record");
  for (std::size_t i = 0; i < days.size(); ++i) {
    const auto& [key, day] = days.entries()[i];
    const auto& [expected_key, expected_day] = expected.entries()[i];
    require(key == expected_key, "days in the order of their first counted record");
    require(same_hours(day.hours, expected_day.hours), "a day's hours are its records' sum");
    require(day.text == expected_day.text, "a day's text is its first counted record's");
  }
}

}  // namespace

void fuzz_fold_work_days(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  const workdays::Period period = take_period(text);
  // The records as the client takes them from a response, one at a time;
  // when the text is an array they must be what parsing it whole gives, and
  // otherwise the client drops them.
  std::vector<Json> records;
  const bool array = service::for_each_array_element(
      text, [&records](Json&& record) { records.push_back(std::move(record)); });
  const Json parsed = service::parse_json_body(text);
  require(array == (parsed.is_array() && !parsed.is_discarded()),
          "the verdict is that of parsing the text whole");
  if (array) {
    require(records == parsed.get_ref<const Json::array_t&>(),
            "the elements handed over are the array's");
  } else {
    records.clear();
    if (!parsed.is_discarded()) {
      records.push_back(parsed);
    }
  }

  // Today is the period's last day, so that every day of it can be worked.
  const calendar::Date today = calendar::calendar_date(period.end);
  const workdays::FoldedDays folded = workdays::fold_work_days(records, period, today, testing::utc());
  const workdays::WorkDays& days = folded.worked;
  for (const auto& [date, day] : days) {
    require(date >= calendar::calendar_date(period.start) &&
                date <= calendar::calendar_date(period.end),
            "every day lies inside the period");
  }

  // The same days, hours and texts as folding the records one at a time.
  workdays::WorkDays expected;
  for (const Json& record : records) {
    for (const auto& [date, day] : workdays::fold_work_days({record}, period, today, testing::utc()).worked) {
      if (workdays::WorkDay* known = expected.find(date)) {
        known->hours += day.hours;
      } else {
        expected.add(date, day);
      }
    }
  }
  require_same_days(days, expected);

  // Two responses, the second withdrawn once and then sent again whole: the
  // withdrawn records leave no trace.
  workdays::WorkDayFold staged(period, today, testing::utc());
  const std::size_t half = records.size() / 2;
  for (std::size_t i = 0; i < half; ++i) {
    staged.add(records[i]);
  }
  staged.commit();
  for (int round = 0; round < 2; ++round) {
    for (std::size_t i = half; i < records.size(); ++i) {
      staged.add(records[i]);
    }
    if (round == 0) {
      staged.withdraw();
    } else {
      staged.commit();
    }
  }
  const workdays::FoldedDays staged_days = std::move(staged).take();
  require_same_days(staged_days.worked, days);
  require(staged_days.absences == folded.absences, "withdrawn absences leave no trace");
  require(staged_days.unreadable == folded.unreadable, "withdrawn records are not counted");
}

}  // namespace plivex::fuzz

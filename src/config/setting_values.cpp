// SPDX-License-Identifier: MIT
#include "config/setting_values.hpp"

#include <chrono>
#include <cmath>
#include <cstdint>

#include <nlohmann/json.hpp>

#include "calendar/day_key.hpp"
#include "config/config_words.hpp"
#include "config/themes.hpp"
#include "contract/contract.hpp"

namespace plivex::config {
namespace {

using Json = nlohmann::ordered_json;

// Converts settings between JSON values and the program's types: readers check the JSON type
// before they look at the content, and writers build the JSON that a settings file would hold.
// Readers of text share one helper that points into the JSON value, so that value must outlive the
// pointer. A refused value comes back as an empty optional; the days-off reader instead keeps what
// it can read and collects a message for each element it cannot.
const std::string* text_of(const Json& value) {
  return value.is_string() ? &value.get_ref<const Json::string_t&>() : nullptr;
}

// An element as the file wrote it, for a message: JSON, ASCII only.
std::string quoted(const Json& value) {
  // With the replace handler, invalid UTF-8 becomes U+FFFD; the default strict handler would throw
  // while the message is being built. An indent of -1 keeps the element on one line.
  return value.dump(-1, ' ', true, Json::error_handler_t::replace);
}

}  // namespace

std::optional<std::string_view> read_theme_value(const Json& value) {
  const std::string* text = text_of(value);
  const Theme* theme = text ? find_theme(*text) : nullptr;
  // The view is of the theme table's key, not of the JSON text, so it stays valid after `value` is
  // gone.
  return theme ? std::optional<std::string_view>(theme->key) : std::nullopt;
}

std::optional<double> read_weekly_hours_value(const Json& value) {
  const auto hours = read_number_value(value);
  return hours && contract::valid_weekly_hours(*hours) ? hours : std::nullopt;
}

std::optional<const contract::Country*> read_holidays_value(const Json& value) {
  const std::string* text = text_of(value);
  // Two kinds of nothing come back here: an optional holding nullptr means no public holidays were
  // chosen, an empty optional means the value was refused. Test the optional before the pointer.
  return text ? contract::read_holiday_choice(*text) : std::nullopt;
}

std::optional<std::string> read_text_value(const Json& value) {
  const std::string* text = text_of(value);
  return text && !text->empty() ? std::optional<std::string>(*text) : std::nullopt;
}

std::optional<bool> read_bool_value(const Json& value) {
  return value.is_boolean() ? std::optional<bool>(value.get<bool>()) : std::nullopt;
}

std::optional<contract::WorkPattern> read_work_days_value(const Json& value) {
  if (!value.is_array()) {
    return std::nullopt;
  }
  std::vector<std::string_view> names;
  for (const Json& element : value) {
    const std::string* name = text_of(element);
    // One element that is not text refuses the whole list, unlike days off, where the other
    // elements still count.
    if (name == nullptr) {
      return std::nullopt;
    }
    // These views point into the strings inside `value`, which outlives the call that reads them.
    names.emplace_back(*name);
  }
  return contract::read_work_pattern(names).pattern;
}

std::optional<calendar::Date> read_date_value(const Json& value) {
  const std::string* text = text_of(value);
  return text ? calendar::read_day_key(*text) : std::nullopt;
}

std::optional<double> read_number_value(const Json& value) {
  // Adding zero turns -0 into 0, which prints without a sign.
  if (!value.is_number() || !std::isfinite(value.get<double>())) {
    return std::nullopt;
  }
  return value.get<double>() + 0.0;
}

DaysOffValue read_days_off_value(const Json& value) {
  DaysOffValue days_off;
  // Tells a value that is no list from an empty list, since both leave `days` and `problems`
  // empty.
  days_off.is_list = value.is_array();
  if (!days_off.is_list) {
    return days_off;
  }
  for (const Json& element : value) {
    const std::string* text = text_of(element);
    const contract::DayRangeReading reading =
        text ? contract::read_day_range(*text) : contract::DayRangeReading{};
    if (reading.range) {
      days_off.days.push_back(*reading.range);
    } else if (reading.problem == contract::DayRangeProblem::ends_before_it_starts) {
      days_off.problems.push_back(config_words(ConfigWord::ends_before_it_starts, quoted(element)));
    } else {
      days_off.problems.push_back(config_words(ConfigWord::not_a_day_or_range, quoted(element)));
    }
  }
  return days_off;
}

Json text_json(std::string_view text) { return std::string(text); }

Json hours_json(std::optional<double> hours) { return hours ? number_json(*hours) : Json(); }

Json number_json(double number) {
  // Whole numbers as the user writes them: 37, not 37.0.
  constexpr double k_exact = 9007199254740992.0;  // 2^53
  // The size test must come before the cast, because converting a double outside the range of
  // int64 is undefined. 37.0 becomes 37 and 37.5 stays a double; NaN fails the first test and
  // infinity the second.
  if (std::trunc(number) == number && std::fabs(number) < k_exact) {
    return static_cast<std::int64_t>(number);
  }
  return number;
}

Json bool_json(bool value) { return value; }

Json holidays_json(const contract::Country* country) {
  return std::string(country != nullptr ? country->code : "none");
}

Json days_off_json(const std::vector<contract::DayRange>& days) {
  Json list = Json::array();
  for (const contract::DayRange& range : days) {
    std::string text = calendar::day_key(range.first);
    if (range.last != range.first) {
      text += ".." + calendar::day_key(range.last);
    }
    list.push_back(std::move(text));
  }
  return list;
}

Json path_json(const std::optional<std::filesystem::path>& path) {
  return path ? Json(path->string()) : Json();
}

Json work_days_json(const contract::WorkPattern& pattern) {
  Json list = Json::array();
  for (unsigned day = 1; day <= 7; ++day) {
    // chrono counts Sunday as 0, so days 1 to 6 are Monday to Saturday and 7 % 7 = 0 puts Sunday
    // last.
    const std::chrono::weekday weekday{day % 7};
    if (pattern.works_on(weekday)) {
      list.push_back(std::string(contract::weekday_name(weekday)));
    }
  }
  return list;
}

Json date_json(calendar::Date date) { return calendar::day_key(date); }

}  // namespace plivex::config

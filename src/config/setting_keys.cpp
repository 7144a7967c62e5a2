// SPDX-License-Identifier: MIT
#include "config/setting_keys.hpp"

#include <algorithm>
#include <chrono>

#include <nlohmann/json.hpp>

#include "config/config_words.hpp"
#include "config/setting_values.hpp"
#include "config/themes.hpp"

namespace plivex::config {
namespace {

using Json = nlohmann::ordered_json;
using Path = std::filesystem::path;
using Problems = std::vector<std::string>;

// Takes a value that a reader gives whole into a member of Config.
template <auto Member, auto Read>
bool take(const Json& value, const Path& file, Config& config, Problems& /*problems*/) {
  // Config is touched only once the value has been read, so a refused value leaves the one from an
  // earlier file, or the default, in force together with its origin.
  auto read = Read(value);
  if (!read) {
    return false;
  }
  (config.*Member).value = std::move(*read);
  (config.*Member).file = file;
  return true;
}

// A relative path is taken from the folder of the file that names it.
bool take_calendar(const Json& value, const Path& file, Config& config, Problems& /*problems*/) {
  const auto text = read_text_value(value);
  if (!text) {
    return false;
  }
  const Path path(*text);
  // A file "/etc/plivex/config.json" naming "off.ics" gives "/etc/plivex/off.ics". For a bare
  // "config.json" the parent path is empty and "off.ics" stays relative to the working folder.
  config.days_off_calendar.value = path.is_absolute() ? path : file.parent_path() / path;
  config.days_off_calendar.file = file;
  return true;
}

// The days that read hold, even beside some that do not; an empty list
// says there are none.
bool take_days_off(const Json& value, const Path& file, Config& config, Problems& problems) {
  DaysOffValue days_off = read_days_off_value(value);
  // Problems are passed on before the list is judged, so they are reported even when the good days
  // are taken.
  problems.insert(problems.end(), days_off.problems.begin(), days_off.problems.end());
  // One good day beside a bad entry is taken; a list with only bad entries is refused and keeps
  // the earlier file's days; [] is taken and clears them.
  if (!days_off.is_list || (days_off.days.empty() && !days_off.problems.empty())) {
    return false;
  }
  config.days_off.value = std::move(days_off.days);
  config.days_off.file = file;
  return true;
}

// The effective value of a member of Config, as a file holds it.
template <auto Member, auto Write>
Json value_of(const Config& config) {
  return Write((config.*Member).value);
}

// The reference is to the field inside config, so it must not outlive that object.
template <auto Member>
const std::optional<Path>& file_of(const Config& config) {
  return (config.*Member).file;
}

// Who reads what, beside the dialogue, which reads every setting.
constexpr std::string_view k_tables[] = {"report", "summary"};
constexpr std::string_view k_contract[] = {"summary", "balance"};
constexpr std::string_view k_balance[] = {"balance"};

// The order of the rows is the order in which one file's ignored settings are reported. Each row
// binds take, value_of and file_of to the same member, which a copied row must change in all three
// places. config_text can be called while this table is being initialised because its own table is
// constexpr.
const SettingKey k_setting_keys[] = {
    {"theme", config_text(ConfigWord::text_type), config_text(ConfigWord::theme_values),
     config_text(ConfigWord::theme_default), k_tables, take<&Config::theme, read_theme_value>,
     value_of<&Config::theme, text_json>, file_of<&Config::theme>},
    {"weekly_target_hours", config_text(ConfigWord::number_type),
     config_text(ConfigWord::weekly_hours_values), config_text(ConfigWord::no_default), k_contract,
     take<&Config::weekly_target_hours, read_weekly_hours_value>,
     value_of<&Config::weekly_target_hours, hours_json>, file_of<&Config::weekly_target_hours>},
    {"holidays", config_text(ConfigWord::text_type), config_text(ConfigWord::holidays_values),
     config_text(ConfigWord::locale_country_default), k_contract,
     take<&Config::holidays, read_holidays_value>, value_of<&Config::holidays, holidays_json>,
     file_of<&Config::holidays>},
    {"days_off", config_text(ConfigWord::list_of_text_type),
     config_text(ConfigWord::days_off_values), config_text(ConfigWord::no_default), k_contract,
     take_days_off, value_of<&Config::days_off, days_off_json>, file_of<&Config::days_off>},
    {"days_off_calendar", config_text(ConfigWord::text_type),
     config_text(ConfigWord::calendar_values), config_text(ConfigWord::no_default), k_contract,
     take_calendar, value_of<&Config::days_off_calendar, path_json>,
     file_of<&Config::days_off_calendar>},
    {"absence_reduces_target", config_text(ConfigWord::true_or_false),
     config_text(ConfigWord::true_or_false), config_text(ConfigWord::true_default), k_contract,
     take<&Config::absence_reduces_target, read_bool_value>,
     value_of<&Config::absence_reduces_target, bool_json>,
     file_of<&Config::absence_reduces_target>},
    {"work_days", config_text(ConfigWord::list_of_text_type),
     config_text(ConfigWord::work_days_values), config_text(ConfigWord::work_days_default),
     k_contract, take<&Config::work_days, read_work_days_value>,
     value_of<&Config::work_days, work_days_json>, file_of<&Config::work_days>},
    {"balance_from", config_text(ConfigWord::text_type), config_text(ConfigWord::date_values),
     config_text(ConfigWord::first_of_january_default), k_balance,
     take<&Config::balance_from, read_date_value>, value_of<&Config::balance_from, date_json>,
     file_of<&Config::balance_from>},
    {"opening_balance_hours", config_text(ConfigWord::number_type),
     config_text(ConfigWord::hours_values), config_text(ConfigWord::zero_default), k_balance,
     take<&Config::opening_balance_hours, read_number_value>,
     value_of<&Config::opening_balance_hours, number_json>,
     file_of<&Config::opening_balance_hours>},
};

// The file's settings, taken over those of the files before it.
void read_file(const SettingsFile& file, Config& config) {
  // The loop runs over the known keys rather than the file's members, so a member with an unknown
  // name is passed over without a report.
  for (const SettingKey& key : k_setting_keys) {
    const auto member = file.members->find(key.name);
    if (member == file.members->end()) {
      continue;
    }
    Problems problems;
    const bool taken = key.take(*member, file.path, config, problems);
    // A reader that refuses without saying why gets the general reason, such as "not true or
    // false" for absence_reduces_target.
    if (!taken && problems.empty()) {
      problems.push_back(config_words(ConfigWord::not_expected, key.expects));
    }
    // Each problem becomes its own entry, so one key can appear several times, even when part of
    // its value was taken.
    for (std::string& problem : problems) {
      config.ignored.push_back({std::string(key.name), file.path, std::move(problem)});
    }
  }
}

}  // namespace

std::span<const SettingKey> setting_keys() { return k_setting_keys; }

// The name must match exactly, case included; nullptr means there is no such setting. The pointer
// is into the static table and is not the caller's to free.
const SettingKey* find_setting_key(std::string_view name) {
  for (const SettingKey& key : k_setting_keys) {
    if (key.name == name) {
      return &key;
    }
  }
  return nullptr;
}

bool SettingKey::is_used_by(std::string_view command) const {
  return std::find(used_by.begin(), used_by.end(), command) != used_by.end();
}

// No file is set here, so is_default() holds for every setting until a reader takes a value. The
// bool, the double and the country pointer have no initialiser in Config and must be assigned
// here; the optionals and the list of days off start empty by themselves.
Config default_settings(const SettingDefaults& defaults) {
  using namespace std::chrono;
  Config config;
  config.theme.value = RETRO_THEME;
  config.holidays.value = defaults.locale_country;
  config.absence_reduces_target.value = true;
  // For today 2026-03-28 this gives 2026-01-01.
  config.balance_from.value = calendar::Date{year_month_day{defaults.today}.year() / January / 1};
  config.opening_balance_hours.value = 0.0;
  return config;
}

// Files are merged setting by setting, in rising precedence: if the first gives theme and
// work_days and the second only theme, work_days still comes from the first. Entries in ignored
// add up over the files, even for a setting that a later file gives correctly.
Config read_settings(std::span<const SettingsFile> files, const SettingDefaults& defaults) {
  Config config = default_settings(defaults);
  for (const SettingsFile& file : files) {
    if (file.members != nullptr && file.members->is_object()) {
      read_file(file, config);
    }
  }
  return config;
}

}  // namespace plivex::config

// SPDX-License-Identifier: MIT
#include "app/setting_warnings.hpp"

#include <algorithm>

#include "app/command_messages.hpp"
#include "app/shell.hpp"
#include "config/setting_keys.hpp"
#include "report/description.hpp"

namespace plivex::app {
namespace {

// What an ignored setting's line names: "weekly_target_hours in config.json".
std::string subject(const config::IgnoredSetting& setting) {
  return setting.key + " in " + setting.file.string();
}

// What the calendar's line names: "days_off_calendar /home/me/leave.ics".
std::string calendar_subject(const config::Config& settings) {
  return "days_off_calendar " + settings.days_off_calendar.value.value_or("").string();
}

void say_ignored(const config::IgnoredSetting& setting) {
  say("warning: ignoring " + subject(setting) + ": " + setting.reason);
}

}  // namespace

void print_ignored(Shell& shell, const std::string& what, const std::string& why) {
  const std::string reason = shell.retro() ? report::upper_case(why) : why;
  shell.console.print(shell.themed("[warning]WARNING: IGNORING {}: {}.[/warning]",
                                   "[warning]Warning: ignoring {}: {}.[/warning]"),
                      {what, reason});
}

void print_ignored_settings(Shell& shell) {
  for (const config::IgnoredSetting& setting : shell.settings().ignored) {
    print_ignored(shell, subject(setting), setting.reason);
  }
}

void say_ignored_settings(const config::Config& settings, std::string_view command,
                          std::span<const std::string_view> given) {
  for (const config::IgnoredSetting& setting : settings.ignored) {
    const config::SettingKey* key = config::find_setting_key(setting.key);
    const bool overridden = std::find(given.begin(), given.end(), setting.key) != given.end();
    if (key != nullptr && key->is_used_by(command) && !overridden) {
      say_ignored(setting);
    }
  }
}

std::vector<std::string_view> keys_given_by(const CommandLine& command) {
  std::vector<std::string_view> keys;
  if (command.weekly_target) {
    keys.emplace_back("weekly_target_hours");
  }
  if (command.holidays) {
    keys.emplace_back("holidays");
  }
  return keys;
}

void say_all_ignored_settings(const config::Config& settings) {
  for (const config::IgnoredSetting& setting : settings.ignored) {
    say_ignored(setting);
  }
}

void print_calendar_problem(Shell& shell, const PeriodContract& contract) {
  if (contract.calendar_problem) {
    print_ignored(shell, calendar_subject(shell.settings()), *contract.calendar_problem);
  }
}

void say_calendar_problem(const config::Config& settings, const PeriodContract& contract) {
  if (contract.calendar_problem) {
    say("warning: ignoring " + calendar_subject(settings) + ": " + *contract.calendar_problem);
  }
}

}  // namespace plivex::app

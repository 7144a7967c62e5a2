// SPDX-License-Identifier: MIT
#include "app/setting_warnings.hpp"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "app/actions.hpp"
#include "app/messages.hpp"
#include "config/setting_keys.hpp"

namespace plivex::app {
namespace {

// The reason is put into words by `messages`, so both overloads of say_ignored_settings word a
// setting alike.
void say_ignored(const config::IgnoredSetting& setting, Messages& messages) {
  messages.say(TextId::ignored_setting,
               {setting.key, setting.file.string(), messages.reason(setting.reason)});
}

// The keys of the settings that the request's options give instead.
std::vector<std::string_view> keys_given_by(const Request& request) {
  // The views point at string literals, which outlive the returned vector. The spelling has to
  // match the key names in the settings file, because the caller compares them with
  // IgnoredSetting::key.
  std::vector<std::string_view> keys;
  if (request.weekly_target) {
    keys.emplace_back("weekly_target_hours");
  }
  if (request.holidays) {
    keys.emplace_back("holidays");
  }
  return keys;
}

}  // namespace

void say_ignored_settings(const config::Config& settings, Messages& messages) {
  for (const config::IgnoredSetting& setting : settings.ignored) {
    say_ignored(setting, messages);
  }
}

void say_ignored_settings(const config::Config& settings, Messages& messages,
                          const Request& request) {
  const std::string_view command = action_of(request.action).word;
  const std::vector<std::string_view> given = keys_given_by(request);
  for (const config::IgnoredSetting& setting : settings.ignored) {
    const config::SettingKey* key = config::find_setting_key(setting.key);
    const bool overridden = std::find(given.begin(), given.end(), setting.key) != given.end();
    // A setting is said only if its key is known, the command reads it and no option replaces it.
    // With a weekly target in the request, an ignored weekly_target_hours is passed over, while an
    // ignored holidays is still said if the command uses it. An unknown key is silent here, though
    // the overload without a request does say it.
    if (key != nullptr && key->is_used_by(command) && !overridden) {
      say_ignored(setting, messages);
    }
  }
}

void say_calendar_problem(const config::Config& settings, const PeriodContract& contract,
                          Messages& messages) {
  // The problem is found while the contract is worked out, so this can only be called after that;
  // a contract without one says nothing.
  if (contract.calendar_problem) {
    const std::string calendar = settings.days_off_calendar.value.value_or("").string();
    messages.say(TextId::ignored_calendar, {calendar, messages.reason(*contract.calendar_problem)});
  }
}

}  // namespace plivex::app

// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "calendar/local_date_time.hpp"
#include "config/config.hpp"
#include "contract/country.hpp"

namespace plivex::config {

// One setting: its key in the files, the type and the values it takes in the
// user's words, its default and the commands that read it, how it is taken
// into a Config and how its effective value is shown. A new setting is a
// member of Config and a row here.
struct SettingKey {
  std::string_view name;           // "weekly_target_hours"
  std::string_view type;           // "number"
  std::string_view expects;        // "a number of hours from 0 to 168"
  std::string_view default_value;  // "none"
  // The commands that read it, by their words ("summary", "balance"); the
  // dialogue reads every setting.
  std::span<const std::string_view> used_by;
  // Takes `value`, found in `file`, into `config`; false when it is
  // ignored. Elements of a list that cannot be taken add why to `problems`.
  bool (*take)(const nlohmann::ordered_json& value, const std::filesystem::path& file,
               Config& config, std::vector<std::string>& problems);
  // The effective value as a settings file would hold it (null for none).
  nlohmann::ordered_json (*value)(const Config& config);
  // The file the effective value came from; none for the default.
  const std::optional<std::filesystem::path>& (*file)(const Config& config);

  // Whether `command` (its word) reads the setting.
  bool is_used_by(std::string_view command) const;
};

// Every setting, in the order they are listed to the user.
std::span<const SettingKey> setting_keys();

// The setting of a key; nullptr for a name that is no setting.
const SettingKey* find_setting_key(std::string_view name);

// What the defaults depend on: today (balance_from is 1 January of its
// year) and the locale's country (the default public holidays).
struct SettingDefaults {
  calendar::Date today;
  const contract::Country* locale_country = nullptr;  // nullptr: none
};

// A settings file as read: its path and its members, a JSON object.
struct SettingsFile {
  std::filesystem::path path;
  const nlohmann::ordered_json* members;
};

// Every setting at its default.
Config default_settings(const SettingDefaults& defaults);

// The settings of `files`, lowest precedence first (the user's file, then
// the working folder's): each setting is taken from the last file that sets
// it to a value it can take, else it is its default. Every member of a file
// that is of the wrong type or out of range is ignored, with its own
// IgnoredSetting, whether or not another file overrides it; a list's
// elements that cannot be read are ignored one by one, each with its own,
// and the rest holds. Members that are no setting are left alone.
Config read_settings(std::span<const SettingsFile> files, const SettingDefaults& defaults);

}  // namespace plivex::config

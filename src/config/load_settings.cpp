// SPDX-License-Identifier: MIT
#include "config/load_settings.hpp"

#include <string>
#include <system_error>
#include <vector>

#include <nlohmann/json.hpp>

#include "config/setting_keys.hpp"
#include "contract/locale_country.hpp"

namespace plivex::config {
namespace {

// An unset variable and an empty one both come back as "", so callers have one case to test.
std::string value_of(const ui::EnvLookup& env, const char* name) {
  return env(name).value_or("");
}

}  // namespace

std::optional<std::filesystem::path> user_config_path(const ui::EnvLookup& env) {
  const std::filesystem::path config_home = value_of(env, "XDG_CONFIG_HOME");
  if (config_home.is_absolute()) {
    return config_home / "plivex" / CONFIG_FILE;
  }
  const std::string home = value_of(env, "HOME");
  // With an empty home the path below would be relative and name a file under the working folder.
  if (home.empty()) {
    return std::nullopt;
  }
  return std::filesystem::path(home) / ".config" / "plivex" / CONFIG_FILE;
}

Config load_settings(const ui::EnvLookup& env, calendar::Date today,
                     const std::filesystem::path& working_file) {
  return load_settings_over(env, today, read_config_file(working_file), working_file);
}

Config load_settings_over(const ui::EnvLookup& env, calendar::Date today,
                          const std::optional<nlohmann::ordered_json>& working,
                          const std::filesystem::path& working_file) {
  const SettingDefaults defaults{
      today, contract::locale_country(value_of(env, "LC_ALL"), value_of(env, "LC_TIME"),
                                      value_of(env, "LANG"))};
  auto user_path = user_config_path(env);
  // Run in the per-user file's own folder, the two files are one.
  std::error_code same_error;
  // Given an error code, equivalent returns false instead of throwing when a file is missing, and
  // both paths are then tried. Without this check the one file would be read twice and its ignored
  // settings listed twice.
  if (user_path && std::filesystem::equivalent(*user_path, working_file, same_error)) {
    user_path.reset();
  }
  const auto user = user_path ? read_config_file(*user_path) : std::nullopt;
  // The entries point into user and working, which must outlive the call to read_settings. The
  // per-user file goes first because a later file's settings replace an earlier one's.
  std::vector<SettingsFile> files;
  if (user) {
    files.push_back({*user_path, &*user});
  }
  if (working) {
    files.push_back({working_file, &*working});
  }
  return read_settings(files, defaults);
}

}  // namespace plivex::config

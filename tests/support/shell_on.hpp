// SPDX-License-Identifier: MIT
// A shell on a working folder's configuration alone (no per-user file, no
// locale), read as the program reads its settings.
#pragma once

#include <filesystem>
#include <optional>
#include <utility>

#include <nlohmann/json.hpp>

#include "app/shell.hpp"
#include "config/setting_keys.hpp"
#include "support/test_time_zones.hpp"

namespace plivex::testing {

// The settings of `config` as the file at `path` holds it, as of `today`.
inline config::Config settings_of(const nlohmann::ordered_json& config,
                                  const std::filesystem::path& path = "config.json",
                                  calendar::Date today = {}) {
  const config::SettingsFile files[] = {{path, &config}};
  return config::read_settings(files, {today, nullptr});
}

// The shell the program would build on `config` alone, its clock read as
// UTC; its settings as of `today`, else as of the clock's day.
inline app::Shell shell_on(nlohmann::ordered_json config, ui::ConsoleOptions options,
                           ui::Prompter& prompter, app::Clock clock,
                           const std::filesystem::path& path,
                           std::optional<calendar::Date> given_today = std::nullopt) {
  const calendar::Date today = given_today ? *given_today : calendar::calendar_date(clock());
  config::Config settings = settings_of(config, path, today);
  static const FixedTimeZone utc{std::chrono::seconds{0}};
  return app::Shell(std::move(settings), std::move(config), std::move(options), prompter,
                    std::move(clock), utc, path);
}

}  // namespace plivex::testing

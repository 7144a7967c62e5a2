// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <optional>

#include <nlohmann/json_fwd.hpp>

#include "calendar/local_date_time.hpp"
#include "config/config.hpp"
#include "config/config_file.hpp"
#include "ui/terminal_options.hpp"

namespace plivex::config {

// The per-user settings file: $XDG_CONFIG_HOME/plivex/config.json, or
// $HOME/.config/plivex/config.json when XDG_CONFIG_HOME is unset, empty or
// not an absolute path (as the XDG base directory rules say); std::nullopt
// when HOME is not set either.
std::optional<std::filesystem::path> user_config_path(const ui::EnvLookup& env);

// Reads the settings: the per-user file, then `working_file` (the working
// folder's config.json) over it, each as read_config_file reads it; the
// defaults from `today` and the locale (LC_ALL, LC_TIME, LANG of `env`).
Config load_settings(const ui::EnvLookup& env, calendar::Date today,
                     const std::filesystem::path& working_file = CONFIG_FILE);

// As above, with the working folder's file already read as read_config_file
// reads it (std::nullopt: it gave no members), so that it is read once.
Config load_settings_over(const ui::EnvLookup& env, calendar::Date today,
                          const std::optional<nlohmann::ordered_json>& working,
                          const std::filesystem::path& working_file = CONFIG_FILE);

}  // namespace plivex::config

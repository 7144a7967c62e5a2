// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "app/texts.hpp"
#include "calendar/day_key.hpp"
#include "calendar/time_zone.hpp"
#include "config/config.hpp"
#include "config/config_file.hpp"
#include "config/themes.hpp"
#include "report/labels.hpp"
#include "ui/console.hpp"
#include "ui/prompter.hpp"

namespace plivex::app {

// The current local date-time; the real clock in the program, a fixed one in
// tests.
using Clock = std::function<calendar::LocalDateTime()>;

// What every screen of the program works with: the settings, the
// process-wide theme state (the working folder's configuration, the active
// theme's key and entry, and the console built for it), the prompts, the
// clock and its time zone. `current_theme_name`, `theme_data` and `console` always belong
// together; only apply_theme changes them.
class Shell {
 public:
  // Builds the state for the settings' theme. `config` is the working
  // folder's configuration file as read (the default configuration when it
  // gave none), which a theme switch writes back with its other members.
  Shell(config::Config settings, nlohmann::ordered_json config,
        ui::ConsoleOptions console_options, ui::Prompter& prompter, Clock clock,
        const calendar::TimeZone& zone, std::filesystem::path config_file = config::CONFIG_FILE);
  ~Shell();
  Shell(const Shell&) = delete;
  Shell& operator=(const Shell&) = delete;

  // The configuration object, as it will be written back.
  const nlohmann::ordered_json& current_config() const { return *m_config; }

  std::string current_theme_name;
  const config::Theme* theme_data;
  ui::Console console;
  ui::Prompter& prompter;
  Clock now;
  const calendar::TimeZone& zone;  // whose clock `now` reads
  std::filesystem::path config_file;

  // Every setting, typed, with the file it came from, and those ignored.
  const config::Config& settings() const { return m_settings; }

  // Whether the retro theme is active.
  bool retro() const { return current_theme_name == config::RETRO_THEME; }
  // The words of report's views in the active theme.
  report::Labels labels() const {
    return retro() ? report::Labels::retro() : report::Labels::normal();
  }
  // The dialogue's text of `id` in the active theme.
  std::string_view text(TextId id) const { return dialogue_text(id, retro()); }
  const ui::PromptStyle& prompt_style() const { return theme_data->prompt_style; }

 private:
  config::Config m_settings;
  // Held apart so that the screens need not compile the JSON library.
  std::unique_ptr<nlohmann::ordered_json> m_config;
  ui::ConsoleOptions m_console_options;
  friend files::WriteResult apply_theme(Shell& shell, std::string_view name);
};

// Switches to theme `name` (a theme key) and persists it in the configuration
// file, saying how the writing went. The switch stands in memory even when
// the file cannot be written; an unknown key switches nothing and fails.
files::WriteResult apply_theme(Shell& shell, std::string_view name);

}  // namespace plivex::app

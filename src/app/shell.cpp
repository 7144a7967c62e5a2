// SPDX-License-Identifier: MIT
#include "app/shell.hpp"

#include <nlohmann/json.hpp>

namespace plivex::app {
namespace {

// The settings' theme; the retro theme when they name none.
const config::Theme& theme_of(const config::Config& settings) {
  const config::Theme* theme = config::find_theme(settings.theme.value);
  // The fallback is dereferenced unchecked, so the theme table must always hold an entry for
  // RETRO_THEME.
  return theme != nullptr ? *theme : *config::find_theme(config::RETRO_THEME);
}

}  // namespace

// The theme lookups read `settings` and the console reads `console_options` before either is moved
// into its member. This holds because m_settings and m_console_options are declared after the
// public members.
Shell::Shell(config::Config settings, nlohmann::ordered_json config,
             ui::ConsoleOptions console_options, ui::Prompter& prompter_, Clock clock,
             const calendar::TimeZone& time_zone, std::filesystem::path config_path)
    : current_theme_name(theme_of(settings).key),
      theme_data(&theme_of(settings)),
      console(console_options, theme_data->console_style),
      prompter(prompter_),
      now(std::move(clock)),
      zone(time_zone),
      config_file(std::move(config_path)),
      m_settings(std::move(settings)),
      m_config(std::make_unique<nlohmann::ordered_json>(std::move(config))),
      m_console_options(std::move(console_options)) {}

// Defined here, where the JSON type is complete: the header only forward-declares it, and
// unique_ptr needs the full type to delete it.
Shell::~Shell() = default;

files::WriteResult apply_theme(Shell& shell, std::string_view name) {
  const config::Theme* theme = config::find_theme(name);
  // Returns before anything is touched, so the name, entry, console and configuration still agree.
  if (theme == nullptr) {
    return files::WriteResult::failed("unknown theme: " + std::string(name));
  }
  shell.current_theme_name = std::string(theme->key);
  shell.theme_data = theme;
  // The console takes its style when it is built, so a switch replaces it, using the options kept
  // from construction. m_settings is left alone: after a switch its theme is still the one read at
  // start-up.
  shell.console = ui::Console(shell.m_console_options, theme->console_style);
  // operator[] keeps an existing member's place and appends a missing one.
  (*shell.m_config)["theme"] = std::string(theme->key);
  return config::save_config(*shell.m_config, shell.config_file);
}

}  // namespace plivex::app

// SPDX-License-Identifier: MIT
#include "app/shell.hpp"

#include <nlohmann/json.hpp>

#include "workdays/weekly_target.hpp"

namespace plivex::app {
namespace {

// The theme a configuration names; the retro theme when it names none or an
// unknown one.
const config::Theme& theme_of(const nlohmann::ordered_json& config) {
  const auto member = config.find("theme");
  if (member != config.end() && member->is_string()) {
    if (const config::Theme* theme = config::find_theme(member->get_ref<const std::string&>())) {
      return *theme;
    }
  }
  return *config::find_theme(config::RETRO_THEME);
}

// Reads the configuration's weekly target into the shell, or says why not.
void read_weekly_target(const nlohmann::ordered_json& config, Shell& shell) {
  const auto member = config.find(config::WEEKLY_TARGET_MEMBER);
  if (member == config.end()) {
    return;
  }
  if (member->is_number() && workdays::valid_weekly_target(member->get<double>())) {
    shell.weekly_target = member->get<double>();
    return;
  }
  shell.ignored_setting = IgnoredSetting{
      std::string(config::WEEKLY_TARGET_MEMBER) + " in " + shell.config_file.string(),
      "not a number of hours from 0 to 168"};
}

}  // namespace

Shell::Shell(nlohmann::ordered_json config, ui::ConsoleOptions console_options,
             ui::Prompter& prompter_, Clock clock, std::filesystem::path config_path)
    : current_theme_name(theme_of(config).key),
      theme_data(&theme_of(config)),
      console(console_options, theme_data->console_style),
      prompter(prompter_),
      now(std::move(clock)),
      config_file(std::move(config_path)),
      m_config(std::make_unique<nlohmann::ordered_json>(std::move(config))),
      m_console_options(std::move(console_options)) {
  read_weekly_target(*m_config, *this);
}

Shell::~Shell() = default;

files::WriteResult apply_theme(Shell& shell, std::string_view name) {
  const config::Theme* theme = config::find_theme(name);
  if (theme == nullptr) {
    return files::WriteResult::failed("unknown theme: " + std::string(name));
  }
  shell.current_theme_name = std::string(theme->key);
  shell.theme_data = theme;
  shell.console = ui::Console(shell.m_console_options, theme->console_style);
  // operator[] keeps an existing member's place and appends a missing one.
  (*shell.m_config)["theme"] = std::string(theme->key);
  return config::save_config(*shell.m_config, shell.config_file);
}

}  // namespace plivex::app

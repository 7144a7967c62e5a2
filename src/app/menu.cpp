// SPDX-License-Identifier: MIT
#include "app/menu.hpp"

#include "app/calculate_checkins.hpp"
#include "app/export_worked_hours.hpp"
#include "app/shell.hpp"
#include "app/show_profile.hpp"
#include "app/switch_theme.hpp"

namespace plivex::app {
namespace {

constexpr const char* k_calculate = "Calculate actual work days";
constexpr const char* k_export = "Export hours worked";
constexpr const char* k_profile = "Show profile info";
constexpr const char* k_switch_theme = "Switch UI Theme";
constexpr const char* k_leave = "Logout and Exit";

}  // namespace

const std::vector<std::string>& menu_choices() {
  static const std::vector<std::string> choices{k_calculate, k_export, k_profile, k_switch_theme,
                                                k_leave};
  return choices;
}

void menu(service::PlivexClient& client, Shell& shell) {
  while (true) {
    const auto choice = shell.prompter.select(
        shell.themed("SELECT ACTION:", "What would you like to do?"), menu_choices(),
        shell.prompt_style());
    if (choice == k_calculate) {
      calculate_checkins(client, shell);
    } else if (choice == k_export) {
      export_worked_hours(client, shell);
    } else if (choice == k_profile) {
      show_profile(client, shell);
    } else if (choice == k_switch_theme) {
      switch_theme(shell);
    } else {
      shell.console.print(shell.themed("[highlight]SYSTEM SHUTDOWN...[/highlight]", "Exiting..."));
      return;
    }
  }
}

}  // namespace plivex::app

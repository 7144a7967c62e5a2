// SPDX-License-Identifier: MIT
#include "app/menu.hpp"

#include "app/calculate_checkins.hpp"
#include "app/export_worked_hours.hpp"
#include "app/shell.hpp"
#include "app/show_profile.hpp"
#include "app/show_summary.hpp"
#include "app/switch_theme.hpp"

namespace plivex::app {
namespace {

// Shows the main menu again after each action until the user leaves or cancels. The table
// k_choices ties each label to an Action; menu_choices hands the labels to the prompt, and the
// index that comes back selects the action from the same table. A new entry therefore needs an
// Action, a row in the table and a case in the switch.
enum class Action { report, export_days, summary, profile, switch_theme, leave };

struct MenuChoice {
  Action action;
  const char* label;
};

// The choices in the order shown; their labels are the same in both themes.
constexpr MenuChoice k_choices[] = {
    {Action::report, "Calculate actual work days"},
    {Action::export_days, "Export hours worked"},
    {Action::summary, "Hours per week and month"},
    {Action::profile, "Show profile info"},
    {Action::switch_theme, "Switch UI Theme"},
    {Action::leave, "Logout and Exit"},
};

}  // namespace

const std::vector<std::string>& menu_choices() {
  // Built on the first call and kept for the whole run, so the returned reference stays valid.
  // Labels are copied in table order, which keeps prompt indexes and k_choices aligned.
  static const std::vector<std::string> choices = [] {
    std::vector<std::string> labels;
    for (const MenuChoice& choice : k_choices) {
      labels.emplace_back(choice.label);
    }
    return labels;
  }();
  return choices;
}

void menu(service::PlivexClient& client, Shell& shell) {
  while (true) {
    const auto chosen =
        shell.prompter.select(shell.themed("SELECT ACTION:", "What would you like to do?"),
                              menu_choices(), shell.prompt_style());
    // A cancelled menu leaves, as "Logout and Exit" does.
    switch (chosen ? k_choices[*chosen].action : Action::leave) {
      case Action::report:
        calculate_checkins(client, shell);
        break;
      case Action::export_days:
        export_worked_hours(client, shell);
        break;
      case Action::summary:
        show_summary(client, shell);
        break;
      case Action::profile:
        show_profile(client, shell);
        break;
      case Action::switch_theme:
        switch_theme(shell);
        break;
      case Action::leave:
        shell.console.print(
            shell.themed("[highlight]SYSTEM SHUTDOWN...[/highlight]", "Exiting..."));
        // Returns from the function, since a break would only leave the switch and show the menu
        // again.
        return;
    }
  }
}

}  // namespace plivex::app

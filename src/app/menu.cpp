// SPDX-License-Identifier: MIT
#include "app/menu.hpp"

#include "app/actions.hpp"
#include "app/perform.hpp"
#include "app/select_date_range.hpp"
#include "app/session.hpp"

namespace plivex::app {
namespace {

// The actions the menu offers, in the order shown.
const std::vector<const Action*>& menu_actions() {
  // Built on the first call and kept for the whole run, so the elements of actions() must stay in
  // place as long as these pointers.
  static const std::vector<const Action*> offered = [] {
    std::vector<const Action*> rows;
    for (const Action& action : actions()) {
      if (action.menu_label) {
        rows.push_back(&action);
      }
    }
    return rows;
  }();
  return offered;
}

}  // namespace

std::optional<Request> ask_request(const Action& action, Shell& shell) {
  Request request{.action = action.id,
                  .format = action.takes.default_format,
                  .allow_partial = true,
                  .stop_when_empty = true,
                  .ends_with_balance = true};
  // A default period wins over the dialogue even when takes.period is set too. With neither,
  // request.period is left as Request initialises it.
  if (action.takes.default_period) {
    request.period = workdays::preset_period(*action.takes.default_period, shell.now());
  } else if (action.takes.period) {
    const std::optional<workdays::Period> period = select_date_range(shell);
    // Giving up the period dialogue yields no request; run_in_dialogue then runs nothing and the
    // menu is shown again.
    if (!period) {
      return std::nullopt;
    }
    request.period = *period;
  }
  return request;
}

void run_in_dialogue(const Action& action, Session& session, Messages& messages) {
  if (const std::optional<Request> request = ask_request(action, session.shell)) {
    run_action(*request, session, messages);
  }
}

// Keeps the order of menu_actions, because menu uses the chosen index to look up the action there.
// Both lists must have the same length and order.
const std::vector<std::string>& menu_choices() {
  static const std::vector<std::string> choices = [] {
    std::vector<std::string> labels;
    for (const Action* action : menu_actions()) {
      // The label can be dereferenced because menu_actions keeps only actions that have one.
      labels.emplace_back(dialogue_text(*action->menu_label, false));
    }
    return labels;
  }();
  return choices;
}

void menu(Session& session, Messages& messages) {
  Shell& shell = session.shell;
  while (true) {
    const auto chosen = shell.prompter.select(shell.text(TextId::menu_question), menu_choices(),
                                              shell.prompt_style());
    // A cancelled menu leaves, as "Logout and Exit" does.
    const Action& action = chosen ? *menu_actions()[*chosen] : action_of(ActionId::leave);
    run_in_dialogue(action, session, messages);
    // Tested after run_in_dialogue, so the leave action is itself carried out before the loop
    // ends.
    if (action.id == ActionId::leave) {
      return;
    }
  }
}

}  // namespace plivex::app

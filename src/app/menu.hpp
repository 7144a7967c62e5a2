// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/request.hpp"

namespace plivex::app {

class Messages;
class Shell;
struct Action;
struct Session;

// The main menu's choices, in the order shown (the same in both themes).
const std::vector<std::string>& menu_choices();

// What the dialogue asks before an action's fetch: the period, for an
// action that takes one; what it asks once the days are in is asked by
// the dialogue's Messages. A period is shown with a warning when some of
// its requests failed, and a period without a worked day ends at its
// warning. std::nullopt when the user gave up.
std::optional<Request> ask_request(const Action& action, Shell& shell);

// Runs one of the menu's actions as the dialogue does.
void run_in_dialogue(const Action& action, Session& session, Messages& messages);

// The main loop: offers the actions until the user leaves.
void menu(Session& session, Messages& messages);

}  // namespace plivex::app

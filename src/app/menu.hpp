// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

namespace plivex::app {

class Messages;
struct Session;

// The main menu's choices, in the order shown (the same in both themes).
const std::vector<std::string>& menu_choices();

// The main loop: offers the actions until the user leaves.
void menu(Session& session, Messages& messages);

}  // namespace plivex::app

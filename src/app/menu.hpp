// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

namespace plivex::service {
class PlivexClient;
}

namespace plivex::app {

class Shell;

// The main menu's choices, in the order shown.
const std::vector<std::string>& menu_choices();

// The main loop: offers the actions until the user leaves.
void menu(service::PlivexClient& client, Shell& shell);

}  // namespace plivex::app

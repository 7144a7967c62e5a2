// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace plivex::config {
class Shell;
}
namespace plivex::service {
class PlivexClient;
}

namespace plivex::app {

// The main menu's choices, in the order shown.
const std::vector<std::string>& menu_choices();

// The sign-in response as the profile view shows it: every member whose name
// ends in "token", in any case and at any depth, masked.
nlohmann::ordered_json masked_profile(const nlohmann::ordered_json& user_info);

// The main loop: offers the actions until the user leaves.
void menu(service::PlivexClient& client, config::Shell& shell);

}  // namespace plivex::app

// SPDX-License-Identifier: MIT
#pragma once

#include <nlohmann/json_fwd.hpp>

namespace plivex::service {
class PlivexClient;
}

namespace plivex::app {

class Shell;

// The sign-in response as the profile view shows it: every member whose name
// ends in "token", in any case and at any depth, masked.
nlohmann::ordered_json masked_profile(const nlohmann::ordered_json& user_info);

// The "Show profile info" action: prints the sign-in response as pretty,
// highlighted JSON, tokens masked.
void show_profile(const service::PlivexClient& client, Shell& shell);

}  // namespace plivex::app

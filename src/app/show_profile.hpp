// SPDX-License-Identifier: MIT
#pragma once

#include <nlohmann/json_fwd.hpp>

#include "app/composition.hpp"

namespace plivex::app {

// The sign-in response as the profile view shows it: every member whose name
// ends in "token", in any case and at any depth, masked.
nlohmann::ordered_json masked_profile(const nlohmann::ordered_json& user_info);

// The profile view: the sign-in response as pretty, highlighted JSON, tokens
// masked.
report::Document profile_document(const Composition& composition);

}  // namespace plivex::app

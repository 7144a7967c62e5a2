// SPDX-License-Identifier: MIT
#pragma once

#include <nlohmann/json_fwd.hpp>

namespace plivex::json {

// The service's notion of a value being there: not null, false, zero, "", []
// or {}. Sign-in reads its token members this way, the fold its shift members.
bool is_set(const nlohmann::ordered_json& value);

}  // namespace plivex::json

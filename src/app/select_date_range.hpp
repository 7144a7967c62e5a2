// SPDX-License-Identifier: MIT
#pragma once

#include <optional>

#include "workdays/period.hpp"

namespace plivex::app {

class Shell;

// The period dialogue: asks for the reporting period until it has a valid
// one; std::nullopt once the input has ended or two date prompts in a row
// were cancelled, so that the caller gives up quietly.
std::optional<workdays::Period> select_date_range(Shell& shell);

}  // namespace plivex::app

// SPDX-License-Identifier: MIT
#pragma once

#include <variant>

#include "app/command_line.hpp"
#include "app/get_worked_days.hpp"
#include "app/output_target.hpp"
#include "app/running_balance.hpp"

namespace plivex::app {

class Shell;

// The stretch `plivex balance` counts, from the settings' balance_from
// through --as-of or yesterday; or the exit status when the command ends
// here: after a usage line on standard error when it cannot count (no
// weekly target anywhere, --as-of before the first day, more than 100
// years), or after writing the opening balance to `target` when the first
// day is still to come (nothing to fetch).
std::variant<BalanceStretch, int> balance_command_stretch(const CommandLine& command,
                                                          const Shell& shell,
                                                          const OutputTarget& target);

// Writes the balance of the stretch, counted from the days fetched for it,
// as the command's --format asks: its line, or its JSON.
files::WriteResult write_balance(const CommandLine& command, const BalanceStretch& stretch,
                                 const FetchedDays& fetched, const Shell& shell,
                                 const OutputTarget& target);

}  // namespace plivex::app

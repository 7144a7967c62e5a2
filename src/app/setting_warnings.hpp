// SPDX-License-Identifier: MIT
#pragma once

#include "app/period_contract.hpp"
#include "config/config.hpp"

namespace plivex::app {

class Messages;
struct Request;

// Says every ignored setting, one line each naming its key and file.
void say_ignored_settings(const config::Config& settings, Messages& messages);

// Says the ignored settings that the request's command reads, less those
// its options give instead (--target, --holidays).
void say_ignored_settings(const config::Config& settings, Messages& messages,
                          const Request& request);

// Says that days_off_calendar was left out, and why, when it was.
void say_calendar_problem(const config::Config& settings, const PeriodContract& contract,
                          Messages& messages);

}  // namespace plivex::app

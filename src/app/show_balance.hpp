// SPDX-License-Identifier: MIT
#pragma once

namespace plivex::service {
class PlivexClient;
}

namespace plivex::app {

class Shell;
struct PeriodDays;

// The line that ends the dialogue's summary when a target is set: the
// running balance from the settings' balance_from through yesterday, in the
// highlight style. It is counted from `shown` (the summary's days) when
// their period holds the whole stretch, else from the stretch's days fetched
// under a spinner; a fetch that brought nothing gives a line saying so
// instead, and one that brought only part a warning before it.
void show_balance(service::PlivexClient& client, Shell& shell, const PeriodDays& shown);

}  // namespace plivex::app

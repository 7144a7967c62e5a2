// SPDX-License-Identifier: MIT
#pragma once

namespace plivex::service {
class PlivexClient;
}

namespace plivex::app {

class Shell;

// The "Export hours worked" action: asks for a period, a format and a file
// name, writes the file and prints the outcome. The name is used exactly as
// typed; an empty or cancelled answer ends the action silently.
void export_worked_hours(service::PlivexClient& client, Shell& shell);

}  // namespace plivex::app

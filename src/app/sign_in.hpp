// SPDX-License-Identifier: MIT
#pragma once

namespace plivex::config {
class Shell;
}
namespace plivex::service {
class PlivexClient;
}

namespace plivex::app {

class Environment;

// The sign-in flow: prints the header, takes the credentials from
// PLIVEX_EMAIL and PLIVEX_PASSWORD or from prompts, signs in under a spinner
// and, once signed in, runs the main menu. Returns when the program is to end.
void main(const Environment& environment, config::Shell& shell, service::PlivexClient& client);

}  // namespace plivex::app

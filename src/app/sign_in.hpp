// SPDX-License-Identifier: MIT
#pragma once

namespace plivex::service {
class PlivexClient;
}

namespace plivex::app {

class Environment;
class Shell;

// The sign-in screen: prints the header, takes the credentials from
// PLIVEX_EMAIL and PLIVEX_PASSWORD or from prompts, signs in under a spinner
// and says how it went. True once signed in; false when the credentials were
// not given (silently) or the sign-in failed.
bool sign_in(const Environment& environment, Shell& shell, service::PlivexClient& client);

}  // namespace plivex::app

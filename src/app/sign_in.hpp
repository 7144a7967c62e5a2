// SPDX-License-Identifier: MIT
#pragma once

namespace plivex::service {
class PlivexClient;
}

namespace plivex::app {

class Environment;
class Shell;

// How log_in went.
enum class LoginResult { signed_in, refused, not_given };

// Takes the credentials from PLIVEX_EMAIL and PLIVEX_PASSWORD or from the
// prompts and signs in under a spinner; prints nothing else. not_given when
// a credential was empty or its prompt cancelled (nothing is sent then);
// refused when every sign-in path failed (see no_answer_reason()).
LoginResult log_in(const Environment& environment, Shell& shell, service::PlivexClient& client);

// The sign-in screen: prints the header, takes the credentials from
// PLIVEX_EMAIL and PLIVEX_PASSWORD or from prompts, signs in under a spinner
// and says how it went (nothing when the credentials were not given).
LoginResult sign_in(const Environment& environment, Shell& shell, service::PlivexClient& client);

}  // namespace plivex::app

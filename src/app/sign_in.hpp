// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>

namespace plivex::service {
class PlivexClient;
}

namespace plivex::app {

class Environment;
class Shell;

// How log_in went.
enum class LoginResult { signed_in, refused, not_given };

// Takes the credentials from PLIVEX_EMAIL and PLIVEX_PASSWORD or from the
// prompts and signs in under a spinner; prints nothing else. While the
// password is typed, the connection is opened. not_given when a credential
// was empty or its prompt cancelled (nothing is sent then); refused when
// every sign-in path failed (see sign_in_failure_reason()).
LoginResult log_in(const Environment& environment, Shell& shell, service::PlivexClient& client);

// Why the last sign-in failed when the credentials were not what was refused:
// "No answer from https://host: <the transport's words>" or what the service
// answered ("The service answered HTTP 503 at every sign-in address.");
// std::nullopt when the service refused the credentials.
std::optional<std::string> sign_in_failure_reason(const service::PlivexClient& client);

// Why the last sign-in failed, as the clause of a message line: "invalid
// credentials", or the reason above ("the service answered HTTP 503 at every
// sign-in address").
std::string sign_in_failure_clause(const service::PlivexClient& client);

// The sign-in screen: prints the header, takes the credentials from
// PLIVEX_EMAIL and PLIVEX_PASSWORD or from prompts, signs in under a spinner
// and says how it went (nothing when the credentials were not given).
LoginResult sign_in(const Environment& environment, Shell& shell, service::PlivexClient& client);

}  // namespace plivex::app

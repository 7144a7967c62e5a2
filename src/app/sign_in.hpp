// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>

namespace plivex::service {
class PlivexClient;
}

namespace plivex::keyring {
class Keyring;
}

namespace plivex::app {

class Credentials;
class Environment;
class Shell;

// How log_in went: unusable when the credentials could not be sent as they
// are (see Credentials::problem), and nothing was.
enum class LoginResult { signed_in, refused, not_given, unusable };

// Asks for what the credentials lack and signs in with them under a
// spinner; prints nothing else. While the password is typed, the connection
// is opened. not_given when a credential was empty or its prompt cancelled
// (nothing is sent then); refused when every sign-in path failed (see
// sign_in_failure_reason()).
LoginResult log_in(Credentials& credentials, Shell& shell, service::PlivexClient& client);

// Signs in with these credentials under the spinner; prints nothing else.
// True once signed in.
bool authenticate(Shell& shell, service::PlivexClient& client, const std::string& email,
                  const std::string& password);

// Why the last sign-in failed when the credentials were not what was refused:
// "No answer from https://host: <the transport's words>" or what the service
// answered ("The service answered HTTP 503 at every sign-in address.");
// std::nullopt when the service refused the credentials.
std::optional<std::string> sign_in_failure_reason(const service::PlivexClient& client);

// A clause of a message as a sentence's start: its first letter a capital.
std::string sentence(std::string clause);

// The sign-in screen: prints the header, takes the credentials from the
// environment, the keyring or the prompts (see Credentials), signs in under
// a spinner and says how it went (nothing when the credentials were not
// given).
LoginResult sign_in(const Environment& environment, keyring::Keyring& keyring, Shell& shell,
                    service::PlivexClient& client);

}  // namespace plivex::app

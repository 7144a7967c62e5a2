// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace plivex::service {
class PlivexClient;
}

namespace plivex::app {

class Credentials;
class Messages;
class Shell;
struct Session;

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

// Signs in with the e-mail and the password from their sources (see
// Credentials), asking for what they lack where there is someone to ask,
// and says how it went; the password is forgotten once it is done. Without
// anyone to ask, missing credentials are said and nothing is sent
// (not_given).
LoginResult sign_in(Session& session, Messages& messages);

}  // namespace plivex::app

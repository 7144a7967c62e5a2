// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>

namespace plivex::keyring {
class Keyring;
}

namespace plivex::app {

class Environment;
class Session;

// plivex login: asks for the e-mail address (PLIVEX_EMAIL pre-filled) and the
// password at the terminal when it `can_ask` there, else takes both from the
// environment; signs in once to check them, and only then stores the
// password in the keyring as the origin's default account. Says where in one
// line; returns the exit status.
int log_in_to_keyring(const Environment& environment, Session& session, bool can_ask);

// plivex logout: removes the passwords stored for `origin` (only `email`'s
// when given) and says what it removed; status 1 only when the keyring could
// not be reached.
int log_out_of_keyring(keyring::Keyring& keyring, const std::string& origin,
                       const std::optional<std::string>& email);

}  // namespace plivex::app

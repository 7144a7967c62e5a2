// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <variant>

#include "keyring/keyring.hpp"

namespace plivex::app {

class Environment;
struct Session;

// Where a credential would come from, in the order Credentials looks.
enum class CredentialSource { environment, dotenv, keyring, prompt, missing };

// One credential's source, with what names it: the variable and, for a .env
// file, its path; for the keyring, the account (e-mail) it is stored for.
struct CredentialOrigin {
  CredentialSource source = CredentialSource::missing;
  std::string variable;                              // environment, dotenv
  std::optional<std::filesystem::path> dotenv_file;  // dotenv
  std::optional<std::string> account;                // keyring
};

// Where a sign-in at an origin would take the e-mail and the password from,
// whether the keyring can be reached and, when it can, what it holds: the
// e-mail a sign-in would look a password up for (the environment's, else
// the origin's default account) and whether one is stored for it, wherever
// the password would come from. Never holds a secret.
struct CredentialSources {
  std::string origin;
  CredentialOrigin email;
  CredentialOrigin password;
  std::variant<keyring::StoredIn, keyring::Unavailable> keyring;
  std::optional<std::string> account;
  bool password_stored = false;
};

// Where Credentials would take each of them from at `origin`: the
// environment (telling apart what a .env file added to it), the keyring (the
// origin's default account, the password stored for the e-mail), else the
// prompts when `can_ask`, else nowhere. The keyring is asked as a sign-in
// asks it (for the stored password even when the environment gives one); a
// password found there is wiped at once.
CredentialSources credential_sources(const Environment& environment, keyring::Keyring& keyring,
                                     const std::string& origin, bool can_ask);

// Where a sign-in in `session` would take them from: its environment and
// .env, its keyring, its service's origin, the prompts when it may ask.
CredentialSources credential_sources(Session& session);

}  // namespace plivex::app

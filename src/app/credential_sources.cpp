// SPDX-License-Identifier: MIT
#include "app/credential_sources.hpp"

#include <algorithm>

#include "app/environment.hpp"
#include "app/session.hpp"
#include "service/plivex_client.hpp"
#include "service/secret_memory.hpp"

namespace plivex::app {
namespace {

// The environment's source of `variable`, when it holds a value: the real
// environment, or the .env file that added it.
std::optional<CredentialOrigin> from_environment(const Environment& environment,
                                                 const std::string& variable) {
  // A variable that is set but empty counts as not given, so the caller goes on to the next
  // source.
  if (!environment.has_non_empty(variable)) {
    return std::nullopt;
  }
  // The environment also holds what a .env file added, so asking which file set the variable is
  // what tells the two sources apart.
  if (auto file = environment.file_that_set(variable)) {
    return CredentialOrigin{CredentialSource::dotenv, variable, std::move(file), std::nullopt};
  }
  return CredentialOrigin{CredentialSource::environment, variable, std::nullopt, std::nullopt};
}

// With no variable, file or account to name, only the kind of source is filled in.
CredentialOrigin asked_or_missing(bool can_ask) {
  return {can_ask ? CredentialSource::prompt : CredentialSource::missing, "", std::nullopt,
          std::nullopt};
}

// Whether the keyring holds a password for the e-mail that can be used (one
// too long is not); the password found is wiped before this returns.
bool password_stored(keyring::Keyring& keyring, const std::string& origin,
                     const std::string& email) {
  std::string password;
  const bool found =
      keyring.find_password(origin, email, password) == keyring::StoredPassword::found;
  service::wipe(password);
  return found;
}

}  // namespace

// The e-mail is settled before the password, because a stored password is looked up by origin and
// e-mail together.
CredentialSources credential_sources(const Environment& environment, keyring::Keyring& keyring,
                                     const std::string& origin, bool can_ask) {
  CredentialSources sources{origin, {}, {}, keyring.destination(), std::nullopt, false};
  const bool reachable = std::holds_alternative<keyring::StoredIn>(sources.keyring);
  // Starts as the environment's value and is replaced by the default account only when that gave
  // nothing, so after the branches below it is the address a sign-in would use, or empty.
  std::optional<std::string> email = environment.non_empty(k_email_variable);
  if (auto found = from_environment(environment, k_email_variable)) {
    sources.email = std::move(*found);
  } else if (reachable && (email = keyring.default_account(origin))) {
    // The e-mail is copied here, not moved, since the account and the password lookup below still
    // read it.
    sources.email = {CredentialSource::keyring, "", std::nullopt, email};
  } else {
    sources.email = asked_or_missing(can_ask);
  }
  // When the keyring is out of reach, both fields keep their initial values, no account and false,
  // so the password below is not put down to the keyring.
  if (reachable) {
    sources.account = email;
    sources.password_stored = email && password_stored(keyring, origin, *email);
  }
  if (auto found = from_environment(environment, k_password_variable)) {
    sources.password = std::move(*found);
  } else if (sources.password_stored) {
    sources.password = {CredentialSource::keyring, "", std::nullopt, email};
  } else {
    sources.password = asked_or_missing(can_ask);
  }
  return sources;
}

// Without a terminal, a credential found nowhere shows as missing; with the other values of
// `asking` it shows as coming from the prompt.
CredentialSources credential_sources(Session& session) {
  return credential_sources(session.environment, session.keyring, session.client.base_url(),
                            session.asking != Asking::not_a_terminal);
}

}  // namespace plivex::app

// SPDX-License-Identifier: MIT
#include "app/keyring_commands.hpp"

#include <variant>

#include "app/command_line.hpp"
#include "app/command_messages.hpp"
#include "app/credentials.hpp"
#include "app/environment.hpp"
#include "app/session.hpp"
#include "app/sign_in.hpp"
#include "keyring/keyring.hpp"
#include "service/secret_memory.hpp"

namespace plivex::app {
namespace {

// The e-mail and password to store, the password wiped however login ends.
struct NewCredentials {
  std::optional<std::string> email;
  std::optional<std::string> password;

  NewCredentials() = default;
  NewCredentials(const NewCredentials&) = delete;
  NewCredentials& operator=(const NewCredentials&) = delete;
  ~NewCredentials() {
    if (password) {
      service::wipe(*password);
    }
  }
};

}  // namespace

int log_in_to_keyring(const Environment& environment, Session& session, bool can_ask) {
  keyring::Keyring& keyring = session.keyring();
  Shell& shell = session.shell();
  service::PlivexClient& client = session.client();
  // Nothing is asked before it is known that the password can be kept.
  const auto destination = keyring.destination();
  if (const auto* unavailable = std::get_if<keyring::Unavailable>(&destination)) {
    say("the keyring is unavailable: " + unavailable->reason);
    return k_exit_failure;
  }

  NewCredentials credentials;
  if (can_ask) {
    credentials.email =
        shell.prompter.text(shell.themed("ENTER IDENTIFIER (EMAIL):", "Email:"),
                            environment.non_empty(k_email_variable).value_or(""),
                            shell.prompt_style());
    if (credentials.email && !credentials.email->empty()) {
      credentials.password = shell.prompter.password(
          shell.themed("ENTER ACCESS KEY:", "Password:"), shell.prompt_style());
    }
  } else {
    for (const char* variable : {k_email_variable, k_password_variable}) {
      if (const auto problem = variable_not_utf8(environment, variable)) {
        say(*problem + "; nothing was stored");  // nor sent
        return k_exit_failure;
      }
    }
    credentials.email = environment.non_empty(k_email_variable);
    credentials.password = environment.non_empty(k_password_variable);
    if (!credentials.email || !credentials.password) {
      say("login asks for the e-mail address and the password at a terminal, and there is none "
          "to ask on (without one, set both PLIVEX_EMAIL and PLIVEX_PASSWORD)");
      return k_exit_failure;
    }
  }
  if (!credentials.email || credentials.email->empty() || !credentials.password ||
      credentials.password->empty()) {
    say("login cancelled: no e-mail address or password given");
    return k_exit_failure;
  }

  // Only a password the service accepts is kept.
  if (!authenticate(shell, client, *credentials.email, *credentials.password)) {
    say(sign_in_failure(client) + "; nothing was stored");
    return k_exit_failure;
  }
  const auto stored = keyring.store(client.base_url(), *credentials.email, *credentials.password);
  if (const auto* unavailable = std::get_if<keyring::Unavailable>(&stored)) {
    say("the keyring is unavailable: " + unavailable->reason + "; nothing was stored");
    return k_exit_failure;
  }
  say("stored the password for " + *credentials.email + " at " + client.base_url() +
      " in the keyring, collection \"" + std::get<keyring::StoredIn>(stored).collection + "\"");
  return k_exit_success;
}

int log_out_of_keyring(keyring::Keyring& keyring, const std::string& origin,
                       const std::optional<std::string>& email) {
  const auto removed = keyring.remove(origin, email);
  if (const auto* unavailable = std::get_if<keyring::Unavailable>(&removed)) {
    say("the keyring is unavailable: " + unavailable->reason);
    return k_exit_failure;
  }
  const auto& emails = std::get<keyring::Removed>(removed);
  if (emails.empty()) {
    say("nothing to remove: no password is stored for " + (email ? *email + " at " : "") +
        origin);
  }
  for (const std::string& removed_email : emails) {
    std::string line = "removed the password stored for " + removed_email;
    line += " at " + origin;
    say(line);
  }
  return k_exit_success;
}

}  // namespace plivex::app

// SPDX-License-Identifier: MIT
#include "app/sign_in.hpp"

#include <string>

#include "app/credentials.hpp"
#include "app/environment.hpp"
#include "app/header.hpp"
#include "app/shell.hpp"
#include "service/plivex_client.hpp"

namespace plivex::app {

bool authenticate(Shell& shell, service::PlivexClient& client, const std::string& email,
                  const std::string& password) {
  return shell.console.status(
      shell.themed("[highlight]AUTHENTICATING...[/highlight]", "Logging in..."),
      [&] { return client.login(email, password); });
}

LoginResult log_in(Credentials& credentials, Shell& shell, service::PlivexClient& client) {
  // The handshakes happen while the password is typed; nothing is sent.
  credentials.ask_missing(shell, [&client] { client.warm_up(); });
  if (credentials.problem()) {
    return LoginResult::unusable;
  }
  if (!credentials.complete()) {
    return LoginResult::not_given;
  }
  return authenticate(shell, client, *credentials.email(), *credentials.password())
             ? LoginResult::signed_in
             : LoginResult::refused;
}

std::optional<std::string> sign_in_failure_reason(const service::PlivexClient& client) {
  if (const auto& reason = client.no_answer_reason()) {
    return "No answer from " + client.base_url() + ": " + *reason;
  }
  return client.answer_fault();
}

LoginResult sign_in(const Environment& environment, keyring::Keyring& keyring, Shell& shell,
                    service::PlivexClient& client) {
  print_header(shell);
  Credentials credentials(environment, keyring, client.base_url());
  const LoginResult result = log_in(credentials, shell, client);
  if (result == LoginResult::not_given) {
    return result;
  }
  if (result == LoginResult::unusable) {
    shell.console.print("[error]CRITICAL FAILURE: UNREADABLE CREDENTIALS.[/error]");
    shell.console.print("[dim]{}.[/dim]", {sentence(*credentials.problem())});
    return result;
  }
  if (result == LoginResult::refused) {
    shell.console.print("[error]CRITICAL FAILURE: INVALID CREDENTIALS.[/error]");
    // When the service never judged the credentials, say why.
    if (const auto reason = sign_in_failure_reason(client)) {
      shell.console.print("[dim]{}[/dim]", {*reason});
    } else if (credentials.password_is_stored()) {
      shell.console.print(
          shell.themed("[dim]THE PASSWORD STORED IN THE KEYRING WAS USED: 'plivex login' "
                       "REPLACES IT.[/dim]",
                       "[dim]The password stored in the keyring was used: 'plivex login' "
                       "replaces it.[/dim]"));
    }
    return result;
  }
  shell.console.print(shell.themed("[success]AUTHENTICATION SUCCESSFUL.[/success]",
                                   "[success]Login successful![/success]"));
  return result;
}

std::string sentence(std::string clause) {
  if (!clause.empty() && clause.front() >= 'a' && clause.front() <= 'z') {
    clause.front() = static_cast<char>(clause.front() - 'a' + 'A');
  }
  return clause;
}

}  // namespace plivex::app

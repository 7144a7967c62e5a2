// SPDX-License-Identifier: MIT
#include "app/keyring_commands.hpp"

#include <variant>

#include "app/credentials.hpp"
#include "app/environment.hpp"
#include "app/exit_status.hpp"
#include "app/login_status.hpp"
#include "app/messages.hpp"
#include "app/session.hpp"
#include "app/sign_in.hpp"
#include "app/sign_in_words.hpp"
#include "keyring/keyring.hpp"
#include "service/secret_memory.hpp"

namespace plivex::app {
namespace {

// The e-mail and password to store, the password wiped however login ends.
struct NewCredentials {
  std::optional<std::string> email;
  std::optional<std::string> password;

  // The deleted copy constructor suppresses the implicit default one, so it is asked for here.
  // Without copies there is no second password that the destructor would miss.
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

// Goes through keyring check, credentials, sign-in and store in that order. Each step that fails
// returns k_exit_failure before the next one starts, so a refused sign-in leaves the keyring as it
// was.
int log_in_to_keyring(const Request& request, Session& session, Messages& messages) {
  if (request.status) {
    return show_login_status(request, session, messages);
  }
  Shell& shell = session.shell;
  service::PlivexClient& client = session.client;
  // Nothing is asked before it is known that the password can be kept.
  const auto destination = session.keyring.destination();
  // get_if gives null when the variant holds another alternative, which here means that the login
  // can go on.
  if (const auto* unavailable = std::get_if<keyring::Unavailable>(&destination)) {
    messages.say(TextId::keyring_unavailable, {unavailable->reason});
    return k_exit_failure;
  }

  NewCredentials credentials;
  if (session.asking == Asking::possible) {
    credentials.email = shell.prompter.text(
        shell.text(TextId::email_question),
        session.environment.non_empty(k_email_variable).value_or(""), shell.prompt_style());
    // Without an e-mail the password is not asked for; it stays unset, and the check after both
    // branches reports the login as cancelled.
    if (credentials.email && !credentials.email->empty()) {
      credentials.password =
          shell.prompter.password(shell.text(TextId::password_question), shell.prompt_style());
    }
  } else {
    // Runs before the test for missing values, so a variable with unusable text is reported by
    // name even when the other one is unset.
    for (const char* variable : {k_email_variable, k_password_variable}) {
      if (const auto problem = variable_not_utf8(session.environment, variable)) {
        messages.say(TextId::unusable_nothing_stored, {*problem});  // nor sent
        return k_exit_failure;
      }
    }
    // non_empty treats a variable set to nothing as missing, so both cases end in the same message
    // below.
    credentials.email = session.environment.non_empty(k_email_variable);
    credentials.password = session.environment.non_empty(k_password_variable);
    if (!credentials.email || !credentials.password) {
      messages.say(TextId::login_no_terminal);
      return k_exit_failure;
    }
  }
  // The environment branch gets here only with two non-empty values, so this catches prompts that
  // were cancelled or left empty. Each optional is tested before it is dereferenced.
  if (!credentials.email || credentials.email->empty() || !credentials.password ||
      credentials.password->empty()) {
    messages.say(TextId::login_cancelled);
    return k_exit_failure;
  }

  // Only a password the service accepts is kept.
  if (!authenticate(shell, client, *credentials.email, *credentials.password)) {
    messages.say(TextId::login_refused, {sign_in_failure_clause(client)});
    return k_exit_failure;
  }
  // The password is filed under client.base_url(), the same origin that log_out_of_keyring passes
  // to remove.
  const auto stored =
      session.keyring.store(client.base_url(), *credentials.email, *credentials.password);
  if (const auto* unavailable = std::get_if<keyring::Unavailable>(&stored)) {
    messages.say(TextId::keyring_unavailable_nothing_stored, {unavailable->reason});
    return k_exit_failure;
  }
  // std::get throws on the wrong alternative; Unavailable has already returned above.
  messages.say(TextId::password_stored, {*credentials.email, client.base_url(),
                                         std::get<keyring::StoredIn>(stored).collection});
  return k_exit_success;
}

// Finding nothing to remove is reported but still returns k_exit_success, so a repeated logout
// does not fail.
int log_out_of_keyring(const Request& request, Session& session, Messages& messages) {
  const std::string& origin = session.client.base_url();
  const auto removed = session.keyring.remove(origin, request.email);
  if (const auto* unavailable = std::get_if<keyring::Unavailable>(&removed)) {
    messages.say(TextId::keyring_unavailable, {unavailable->reason});
    return k_exit_failure;
  }
  const auto& emails = std::get<keyring::Removed>(removed);
  // Both messages are for an empty result; otherwise the loop below prints one line for each
  // address removed.
  if (emails.empty() && request.email) {
    messages.say(TextId::nothing_to_remove_for, {*request.email, origin});
  } else if (emails.empty()) {
    messages.say(TextId::nothing_to_remove, {origin});
  }
  for (const std::string& removed_email : emails) {
    messages.say(TextId::password_removed, {removed_email, origin});
  }
  return k_exit_success;
}

}  // namespace plivex::app

// SPDX-License-Identifier: MIT
#include "app/sign_in.hpp"

#include <string>

#include "app/credentials.hpp"
#include "app/environment.hpp"
#include "app/messages.hpp"
#include "app/session.hpp"
#include "app/shell.hpp"
#include "app/sign_in_words.hpp"
#include "keyring/keyring.hpp"
#include "service/plivex_client.hpp"

namespace plivex::app {
namespace {

// Says why signing in failed: why the service never judged the credentials,
// when it did not, else that it refused them, and when the password came
// from the keyring, how to replace it.
void say_refused(const service::PlivexClient& client, bool stored_password, Messages& messages) {
  if (const auto reason = sign_in_failure_reason(client)) {
    messages.say(TextId::sign_in_failed_because, {as_clause(*reason)});
    messages.say(TextId::sign_in_reason, {*reason});
    return;
  }
  messages.say(TextId::sign_in_refused);
  if (stored_password) {
    messages.say(TextId::stored_password_used);
  }
}

// A clause as a sentence's start: its first letter a capital.
std::string sentence(std::string clause) {
  if (!clause.empty() && clause.front() >= 'a' && clause.front() <= 'z') {
    clause.front() = static_cast<char>(clause.front() - 'a' + 'A');
  }
  return clause;
}

// Says why the credentials cannot be sent as they are: a command says the
// reason, the dialogue a failure line and the reason as a sentence under it.
void say_unusable(const std::string& problem, Messages& messages) {
  messages.say(TextId::credentials_unusable, {problem});
  messages.say(TextId::credentials_unusable_reason, {sentence(problem)});
}

// Says that credentials are missing and there is no one to ask for them:
// that the keyring is locked, when it is, else what to set.
void say_missing(Session& session, Messages& messages) {
  const auto keyring = session.keyring.destination();
  if (const auto* unavailable = std::get_if<keyring::Unavailable>(&keyring);
      unavailable != nullptr && unavailable->locked) {
    messages.say(TextId::credentials_keyring_locked);
    return;
  }
  messages.say(session.asking == Asking::no_terminal ? TextId::credentials_missing_no_terminal
                                                     : TextId::credentials_missing_not_a_terminal);
}

}  // namespace

bool authenticate(Shell& shell, service::PlivexClient& client, const std::string& email,
                  const std::string& password) {
  return shell.console.status(shell.text(TextId::signing_in),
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

LoginResult sign_in(Session& session, Messages& messages) {
  LoginResult result = LoginResult::not_given;
  bool stored_password = false;
  {
    Credentials credentials(session.environment, session.keyring, session.client.base_url());
    if (!credentials.problem() && !credentials.complete() && session.asking != Asking::possible) {
      say_missing(session, messages);
      return LoginResult::not_given;
    }
    result = credentials.problem() ? LoginResult::unusable
                                   : log_in(credentials, session.shell, session.client);
    stored_password = credentials.password_is_stored();
    if (const auto& problem = credentials.problem()) {
      say_unusable(*problem, messages);
    }
  }
  // Only the sign-in needs the password: no copy stays for the rest of the run.
  session.environment.forget(k_password_variable);
  switch (result) {
    case LoginResult::not_given:
      messages.say(TextId::sign_in_cancelled);
      break;
    case LoginResult::unusable:
      break;  // said above
    case LoginResult::refused:
      say_refused(session.client, stored_password, messages);
      break;
    case LoginResult::signed_in:
      messages.say(TextId::signed_in);
      break;
  }
  return result;
}

}  // namespace plivex::app

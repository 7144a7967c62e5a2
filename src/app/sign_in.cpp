// SPDX-License-Identifier: MIT
#include "app/sign_in.hpp"

#include <optional>
#include <string>

#include "app/environment.hpp"
#include "app/header.hpp"
#include "app/shell.hpp"
#include "service/plivex_client.hpp"
#include "service/secret_memory.hpp"

namespace plivex::app {
namespace {

// A password that is wiped however the sign-in ends, an exception (a
// closed output under the spinner) included.
class Password {
 public:
  std::optional<std::string> value;

  Password() = default;
  Password(const Password&) = delete;
  Password& operator=(const Password&) = delete;
  ~Password() {
    if (value) {
      service::wipe(*value);
    }
  }
};

}  // namespace

LoginResult log_in(const Environment& environment, Shell& shell, service::PlivexClient& client) {
  std::optional<std::string> email = environment.non_empty(k_email_variable);
  if (!email) {
    email = shell.prompter.text(shell.themed("ENTER IDENTIFIER (EMAIL):", "Email:"), "",
                                shell.prompt_style());
  }
  // Asked even when the e-mail prompt was cancelled.
  Password password;
  password.value = environment.non_empty(k_password_variable);
  if (!password.value) {
    password.value = shell.prompter.password(shell.themed("ENTER ACCESS KEY:", "Password:"),
                                             shell.prompt_style());
  }
  if (!email || email->empty() || !password.value || password.value->empty()) {
    return LoginResult::not_given;
  }
  const bool signed_in = shell.console.status(
      shell.themed("[highlight]AUTHENTICATING...[/highlight]", "Logging in..."),
      [&] { return client.login(*email, *password.value); });
  return signed_in ? LoginResult::signed_in : LoginResult::refused;
}

LoginResult sign_in(const Environment& environment, Shell& shell, service::PlivexClient& client) {
  print_header(shell);
  const LoginResult result = log_in(environment, shell, client);
  if (result == LoginResult::not_given) {
    return result;
  }
  if (result == LoginResult::refused) {
    shell.console.print("[error]CRITICAL FAILURE: INVALID CREDENTIALS.[/error]");
    // When no service answered, the credentials were never judged: say why.
    if (const auto& reason = client.no_answer_reason()) {
      shell.console.print("[dim]No answer from {}: {}[/dim]", {client.base_url(), *reason});
    }
    return result;
  }
  shell.console.print(shell.themed("[success]AUTHENTICATION SUCCESSFUL.[/success]",
                                   "[success]Login successful![/success]"));
  return result;
}

}  // namespace plivex::app

// SPDX-License-Identifier: MIT
#include "app/command_messages.hpp"

#include <iostream>

#include "app/dotenv.hpp"
#include "service/plivex_client.hpp"

namespace plivex::app {

void say(const std::string& line) { std::cerr << "plivex: " << line << '\n' << std::flush; }

std::string sign_in_failure(const service::PlivexClient& client) {
  const auto& reason = client.no_answer_reason();
  return reason ? "sign-in failed: no answer from " + client.base_url() + ": " + *reason
                : std::string("sign-in failed: invalid credentials");
}

void say_dotenv_warnings(const DotenvWarnings& warnings) {
  if (const auto& refusal = warnings.refusal) {
    say("warning: ignoring " + refusal->path.string() + ": " + refusal->reason);
  }
  if (const auto& path = warnings.readable_by_others) {
    say("warning: " + path->string() +
        " can be read by group or others and holds the password: run " + chmod_command(*path) +
        ", or use 'plivex login' instead");
  }
}

}  // namespace plivex::app

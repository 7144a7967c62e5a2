// SPDX-License-Identifier: MIT
#include "app/command_messages.hpp"

#include <iostream>

#include "app/dotenv.hpp"
#include "app/sign_in.hpp"
#include "service/plivex_client.hpp"
#include "ui/terminal_text.hpp"

namespace plivex::app {
namespace {

bool g_messages_on_terminal = true;

}  // namespace

void set_messages_on_terminal(bool terminal) { g_messages_on_terminal = terminal; }

std::string message_text(std::string_view line, bool terminal) {
  std::string text = terminal ? ui::terminal_safe_line(line) : std::string(line);
  text += '\n';
  return text;
}

void write_message(std::string_view line) {
  std::cerr << message_text(line, g_messages_on_terminal) << std::flush;
}

void say(const std::string& line) { write_message("plivex: " + line); }

std::string sign_in_failure(const service::PlivexClient& client) {
  // The dialogue's reason line, as a clause of this one.
  std::string clause = sign_in_failure_reason(client).value_or("invalid credentials");
  if (!clause.empty() && clause.back() == '.') {
    clause.pop_back();
  }
  if (!clause.empty() && clause.front() >= 'A' && clause.front() <= 'Z') {
    clause.front() = static_cast<char>(clause.front() - 'A' + 'a');
  }
  return "sign-in failed: " + clause;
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

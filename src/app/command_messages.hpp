// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

namespace plivex::service {
class PlivexClient;
}

namespace plivex::app {

struct DotenvWarnings;

// Tells the messages whether standard error is a terminal, as start-up
// found it; until then they are written as to one.
void set_messages_on_terminal(bool terminal);

// The bytes that carry the message `line` to standard error: the line and a
// line feed. On a terminal every character that could steer it, a line feed
// or tab inside the line included, shows as U+FFFD (ui::terminal_safe_line),
// so that text echoed from outside (an argument, a path, a keyring's or a
// server's words) neither steers the terminal nor forges a line; a pipe or
// a file gets the bytes as they are.
std::string message_text(std::string_view line, bool terminal);

// Writes one message line to standard error through message_text(): every
// line a command writes there goes through here.
void write_message(std::string_view line);

// Writes one line to standard error, "plivex: " first, as every message of a
// command is.
void say(const std::string& line);

// Why the client's last sign-in failed, in the commands' words.
std::string sign_in_failure(const service::PlivexClient& client);

// Says what loading the .env file found wrong, one line each.
void say_dotenv_warnings(const DotenvWarnings& warnings);

}  // namespace plivex::app

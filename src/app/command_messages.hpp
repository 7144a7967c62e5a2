// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace plivex::service {
class PlivexClient;
}

namespace plivex::app {

struct DotenvWarnings;

// Writes one line to standard error, "plivex: " first, as every message of a
// command is.
void say(const std::string& line);

// Why the client's last sign-in failed, in the commands' words.
std::string sign_in_failure(const service::PlivexClient& client);

// Says what loading the .env file found wrong, one line each.
void say_dotenv_warnings(const DotenvWarnings& warnings);

}  // namespace plivex::app

// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "service/sign_in_answers.hpp"

namespace plivex::service {
class PlivexClient;
}

namespace plivex::app {

// One sentence saying what the sign-in addresses answered, in order: "The
// service answered HTTP 503 at every sign-in address.", "The service answered
// HTTP 404 at /login/application and /Login, and answered HTTP 503 at
// /login."; std::nullopt when none of them answered at all.
std::optional<std::string> describe_address_answers(
    const std::vector<service::AddressAnswer>& answers);

// Why the last sign-in failed when the credentials were not what was refused:
// "No answer from https://host: <the transport's words>" or what the service
// answered (see describe_address_answers); std::nullopt when the service
// refused the credentials.
std::optional<std::string> sign_in_failure_reason(const service::PlivexClient& client);

// Why the last sign-in failed, as a clause of a command's line: the reason
// (see sign_in_failure_reason) as a clause, else that the credentials were
// refused.
std::string sign_in_failure_clause(const service::PlivexClient& client);

// A sentence as a clause inside a command's line: its first letter in lower
// case and without its closing full stop.
std::string as_clause(std::string sentence);

}  // namespace plivex::app

// SPDX-License-Identifier: MIT
#pragma once

namespace plivex::app {

class Messages;
struct Request;
struct Session;

// plivex login --status: where a sign-in would take the e-mail and the
// password from (the environment, which .env, the keyring, a prompt),
// whether the keyring can be reached and whether it holds a password for
// the origin, in the words of plivex config; never a secret. Signs in to
// nothing and stores nothing; the exit status.
int show_login_status(const Request& request, Session& session, Messages& messages);

}  // namespace plivex::app

// SPDX-License-Identifier: MIT
#pragma once

namespace plivex::app {

class Messages;
struct Request;
struct Session;

// plivex login: asks for the e-mail address (PLIVEX_EMAIL pre-filled) and the
// password at the terminal when there is one to ask on, else takes both from
// the environment; signs in once to check them, and only then stores the
// password in the keyring as the origin's default account. Says where in one
// line; returns the exit status. With --status, shows where the credentials
// would come from instead (see show_login_status).
int log_in_to_keyring(const Request& request, Session& session, Messages& messages);

// plivex logout: removes the passwords stored for the service's origin (only
// the request's e-mail's when given) and says what it removed; status 1 only
// when the keyring could not be reached.
int log_out_of_keyring(const Request& request, Session& session, Messages& messages);

}  // namespace plivex::app

// SPDX-License-Identifier: MIT
#pragma once

namespace plivex::app {

class Messages;
struct Session;

// The dialogue once start-up is done: the header, the sign-in and, once
// signed in, the menu. The exit status: 1 when signing in failed.
int run_dialogue(Session& session, Messages& messages);

}  // namespace plivex::app

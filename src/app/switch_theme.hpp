// SPDX-License-Identifier: MIT
#pragma once

namespace plivex::app {

class Messages;
struct Request;
struct Session;

// The "Switch UI Theme" action: toggles the retro and the normal theme,
// persists the choice and confirms it in the new theme's styles; a failed
// save is one warning line, and the switch stands.
int switch_theme(const Request& request, Session& session, Messages& messages);

}  // namespace plivex::app

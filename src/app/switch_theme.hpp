// SPDX-License-Identifier: MIT
#pragma once

namespace plivex::app {

class Shell;

// The "Switch UI Theme" action: toggles the retro and the normal theme,
// persists the choice and confirms it in the new theme's styles; a failed
// save is one warning line, and the switch stands.
void switch_theme(Shell& shell);

}  // namespace plivex::app

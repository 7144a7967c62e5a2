// SPDX-License-Identifier: MIT
#include "app/switch_theme.hpp"

#include <string>

#include "app/shell.hpp"
#include "report/description.hpp"

namespace plivex::app {

// Works out the other theme before apply_theme changes the shell, then confirms it. A failed save
// is reported last, since the switch already holds for this run.
void switch_theme(Shell& shell) {
  const std::string next(shell.retro() ? config::NORMAL_THEME : config::RETRO_THEME);
  const files::WriteResult saved = apply_theme(shell, next);
  shell.console.print("[success]UI THEME SET TO: {}[/success]", {report::upper_case(next)});
  if (!saved.ok()) {
    shell.console.print("[warning]WARNING: THEME NOT SAVED: {}[/warning]", {saved.reason()});
  }
}

}  // namespace plivex::app

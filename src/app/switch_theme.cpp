// SPDX-License-Identifier: MIT
#include "app/switch_theme.hpp"

#include <string>

#include "app/exit_status.hpp"
#include "app/messages.hpp"
#include "app/session.hpp"
#include "report/description.hpp"

namespace plivex::app {

// Picks the theme the shell is not showing, applies it through apply_theme and reports the result.
// theme_set is said even when the save failed; the failure then adds its reason and turns the
// status into k_exit_failure.
int switch_theme(const Request&, Session& session, Messages& messages) {
  Shell& shell = session.shell;
  const std::string next(shell.retro() ? config::NORMAL_THEME : config::RETRO_THEME);
  const files::WriteResult saved = apply_theme(shell, next);
  messages.say(TextId::theme_set, {report::upper_case(next)});
  if (!saved.ok()) {
    messages.say(TextId::theme_not_saved, {saved.reason()});
  }
  return saved.ok() ? k_exit_success : k_exit_failure;
}

}  // namespace plivex::app

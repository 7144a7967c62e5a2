// SPDX-License-Identifier: MIT
#include "app/dialogue.hpp"

#include "app/exit_status.hpp"
#include "app/header.hpp"
#include "app/menu.hpp"
#include "app/session.hpp"
#include "app/sign_in.hpp"

namespace plivex::app {

// Shows the header and lets the sign-in's result decide the rest: only signed_in opens the menu,
// refused and unusable give the failure status, and not signing in by choice counts as success.
int run_dialogue(Session& session, Messages& messages) {
  print_header(session.shell);
  switch (sign_in(session, messages)) {
    case LoginResult::signed_in:
      menu(session, messages);
      return k_exit_success;
    case LoginResult::refused:
    case LoginResult::unusable:
      return k_exit_failure;
    case LoginResult::not_given:
      break;  // the user chose not to sign in
  }
  return k_exit_success;
}

}  // namespace plivex::app

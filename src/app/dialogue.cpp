// SPDX-License-Identifier: MIT
#include "app/dialogue.hpp"

#include "app/actions.hpp"
#include "app/exit_status.hpp"
#include "app/header.hpp"
#include "app/menu.hpp"
#include "app/select_date_range.hpp"
#include "app/session.hpp"
#include "app/sign_in.hpp"

namespace plivex::app {

std::optional<Request> ask_request(const Action& action, Shell& shell) {
  Request request{.action = action.id,
                  .format = action.takes.default_format,
                  .allow_partial = true,
                  .stop_when_empty = true};
  if (action.takes.period) {
    const std::optional<workdays::Period> period = select_date_range(shell);
    if (!period) {
      return std::nullopt;
    }
    request.period = *period;
  }
  return request;
}

void run_in_dialogue(const Action& action, Session& session, Messages& messages) {
  if (const std::optional<Request> request = ask_request(action, session.shell)) {
    action.run(*request, session, messages);
  }
}

int run_dialogue(Session& session, Messages& messages) {
  print_header(session.shell);
  switch (sign_in(session, messages)) {
    case LoginResult::signed_in:
      menu(session, messages);
      return k_exit_success;
    case LoginResult::refused:
      return k_exit_failure;
    case LoginResult::not_given:
      break;  // the user chose not to sign in
  }
  return k_exit_success;
}

}  // namespace plivex::app

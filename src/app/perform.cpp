// SPDX-License-Identifier: MIT
#include "app/perform.hpp"

#include <cstddef>
#include <string>
#include <utility>
#include <variant>

#include "app/actions.hpp"
#include "app/exit_status.hpp"
#include "app/get_worked_days.hpp"
#include "app/messages.hpp"
#include "app/session.hpp"

namespace plivex::app {
namespace {

// The days of the request's period under the partial-data rule, or the exit
// status when there is nothing to write.
std::variant<FetchedDays, int> fetch(const Request& request, Session& session, Messages& messages) {
  // The fold chosen here also decides below which list, days or shifts, is tested for emptiness.
  const Fold fold = action_of(request.action).takes.fold;
  std::optional<FetchedDays> fetched =
      get_worked_days(session.client, session.shell, request.period, fold);
  if (!fetched) {
    messages.say(TextId::not_signed_in);
    return k_exit_failure;
  }
  const std::string requests = std::to_string(fetched->requests);
  // Tested before the partial rule, so a period with no data at all ends as a failure even when
  // partial data is allowed.
  if (fetched->nothing_arrived()) {
    messages.say(TextId::fetch_failed, {requests});
    return k_exit_failure;
  }
  // Some requests failed for good: what arrived is written only when asked
  // for, and never as if it were the whole period.
  if (fetched->failed > 0) {
    const std::string failed = std::to_string(fetched->failed);
    // With 2 of 12 requests failed, a request without allow_partial stops here with the partial
    // status; with it, the run warns and goes on, and perform() still ends with that status.
    if (!request.allow_partial) {
      messages.say(TextId::partial_refused, {failed, requests});
      return k_exit_partial;
    }
    messages.say(TextId::partial_warning, {failed, requests});
  }
  // Skipped records only bring a message: they neither stop the run nor change its exit status.
  if (fetched->unreadable > 0) {
    const std::size_t count = fetched->unreadable;
    const std::string records = count == 1 ? command_words(TextId::one_record)
                                           : command_words(TextId::records, {std::to_string(count)});
    messages.say(TextId::records_skipped, {messages.reason(records)});
  }
  if (fold == Fold::days ? fetched->days.empty() : fetched->shifts.empty()) {
    messages.say(fold == Fold::days ? TextId::no_worked_days : TextId::no_shifts);
    // Without this flag an empty period goes on to be composed and written like any other.
    if (request.stop_when_empty) {
      return k_exit_success;
    }
  }
  return std::move(*fetched);
}

}  // namespace

int perform(const Request& request, Session& session, Messages& messages) {
  const Action& action = action_of(request.action);
  FetchedDays fetched;
  if (action.takes.fetch) {
    auto outcome = fetch(request, session, messages);
    // An int means the run is already over and its message said, so nothing is asked or written.
    if (const int* status = std::get_if<int>(&outcome)) {
      return *status;
    }
    fetched = std::move(std::get<FetchedDays>(outcome));
  }
  // The request is const, and ask_rest() fills in the open parts, so it works on a copy;
  // everything from here on must read the copy.
  Request whole = request;
  // Giving up here writes nothing and counts as success.
  if (!messages.ask_rest(whole)) {
    return k_exit_success;
  }
  // Chosen only after ask_rest(), since the file name may have just been given; the look of the
  // document then follows from this destination.
  const Output& output = messages.destination(whole);
  const report::Look look{session.shell.labels(), output.width(), output.glyphs(),
                          output.border()};
  const report::Document document = action.compose({whole, fetched, session, look, messages});
  if (const files::WriteResult written = output.write(document); !written.ok()) {
    messages.say(TextId::write_failed, {written.reason()});
    return k_exit_failure;
  }
  // Only a named file is announced; "-" and no output at all both pass silently.
  if (whole.output && *whole.output != "-") {
    messages.say(TextId::exported, {*whole.output});
  }
  // A document written in full still ends with the partial status when some of its requests
  // failed.
  return fetched.failed > 0 ? k_exit_partial : k_exit_success;
}

int run_action(const Request& request, Session& session, Messages& messages) {
  const Action& action = action_of(request.action);
  // An action with its own runner skips the whole sequence of perform(), including its
  // partial-data rule.
  return action.run != nullptr ? action.run(request, session, messages)
                               : perform(request, session, messages);
}

}  // namespace plivex::app

// SPDX-License-Identifier: MIT
#include "app/run_command.hpp"

#include <optional>
#include <string>
#include <variant>

#include "app/actions.hpp"
#include "app/command_line.hpp"
#include "app/command_messages.hpp"
#include "app/output_target.hpp"
#include "app/perform.hpp"
#include "app/setting_warnings.hpp"
#include "app/sign_in.hpp"
#include "ui/terminal_restore.hpp"

namespace plivex::app {
namespace {

// Why a command cannot go ahead, found before any network work.
struct Refusal {
  // Passed straight back from run_command as the process's exit status; by the time a Refusal
  // exists its message has already been written.
  int exit_status;
};

// The request with the file its action writes by default named.
Request with_default_file(Request request) {
  // Only a request without an output gets a name, so an explicit "-" stays and still sends a file
  // action's data to standard output. The format is dereferenced unchecked: an action whose output
  // rule is file must arrive here with one set.
  if (action_of(request.action).takes.output == OutputRule::file && !request.output) {
    request.output = report::default_file_name(request.period, *request.format);
  }
  return request;
}

// Where the command's data goes, laid out for the terminal's width (or
// COLUMNS) and the locale's characters.
OutputTarget output_target(const Request& request, const SessionStart& start) {
  const ui::EnvLookup env = [&start](const std::string& name) {
    return start.environment.get(name);
  };
  const bool utf8 = ui::locale_is_utf8(env);
  // Width and glyphs are settled once here and handed to either kind of target, so data written to
  // a file is laid out by the same terminal and locale as data on standard output.
  const Layout layout{ui::choose_width(ui::terminal_columns(STDOUT_FILENO), env),
                      utf8 ? ui::BarGlyphs::blocks : ui::BarGlyphs::ascii,
                      utf8 ? ui::PanelBorder::rounded : ui::PanelBorder::ascii};
  if (!request.output || *request.output == "-") {
    return OutputTarget::standard_output(start.streams, layout);
  }
  return OutputTarget::file(*request.output, layout);
}

// Whether the request writes a binary format.
bool writes_binary(const Request& request) {
  return request.format && report::format_row(*request.format).binary;
}

// Why the command cannot go ahead, found before any network work: the
// origin, the output.
std::optional<Refusal> refuse_before_signing_in(const Request& request, const ServiceSetup& setup,
                                                const OutputTarget& target, Messages& messages) {
  // The first problem found is the only one reported, and its kind picks the exit status:
  // k_exit_usage for a workbook sent to a terminal, k_exit_failure for the origin or an unusable
  // output. An action with Access::none skips all three checks, the output's included.
  const Action& action = action_of(request.action);
  if (action.takes.access == Access::none) {
    return std::nullopt;
  }
  if (!setup.https()) {
    messages.say(TextId::not_https, {setup.base_url});
    return Refusal{k_exit_failure};
  }
  // The format alone is no reason to refuse: the same binary data goes through when standard
  // output is redirected or a file is named.
  if (writes_binary(request) && target.is_terminal()) {
    write_message(usage_line(action.word, command_text(TextId::workbook_on_terminal)));
    return Refusal{k_exit_usage};
  }
  if (const auto reason = target.unusable()) {
    messages.say(TextId::unusable_output, {*reason});
    return Refusal{k_exit_failure};
  }
  return std::nullopt;
}

}  // namespace

int run_command(const Request& given, const SessionStart& start,
                std::unique_ptr<service::Transport> transport) {
  const Request request = with_default_file(given);
  const Action& action = action_of(request.action);
  const OutputTarget target = output_target(request, start);
  CommandMessages messages(target, start.streams.error_is_terminal);
  // Said ahead of the refusal checks, so these warnings appear even when the command then stops.
  say_dotenv_warnings(start.dotenv, messages);
  const ui::EnvLookup env = [&start](const std::string& name) {
    return start.environment.get(name);
  };
  // Null for an action that needs no access, and also when standard input is not a terminal;
  // open_command_session accepts null and puts a fallback in its place.
  std::unique_ptr<ui::Prompter> prompter =
      action.takes.access == Access::none ? nullptr : command_prompter(env, start.streams);
  if (const auto refused = refuse_before_signing_in(request, start.setup, target, messages)) {
    return refused->exit_status;
  }

  ui::install_terminal_restore();
  // `opened` owns what `session` refers to, so it has to stay in scope until run_action has
  // returned.
  const auto opened = open_command_session(start, std::move(prompter), std::move(transport));
  Session& session = opened->session();
  say_ignored_settings(start.settings, messages, request);
  // Preparation runs before sign-in, so a command that it settles with an exit status never asks
  // for credentials. Without a prepare step the request goes on as it is.
  auto prepared = action.prepare != nullptr
                      ? action.prepare(request, session, messages)
                      : std::variant<Request, int>(request);
  if (const int* status = std::get_if<int>(&prepared)) {
    return *status;
  }
  if (action.takes.access == Access::signed_in &&
      sign_in(session, messages) != LoginResult::signed_in) {
    return k_exit_failure;
  }
  // The int case has returned above, so std::get cannot throw here. The action gets the prepared
  // request, which may differ from `request`.
  return run_action(std::get<Request>(prepared), session, messages);
}

}  // namespace plivex::app

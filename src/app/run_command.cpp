// SPDX-License-Identifier: MIT
#include "app/run_command.hpp"

#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/command_messages.hpp"
#include "app/credentials.hpp"
#include "app/get_worked_days.hpp"
#include "app/keyring_commands.hpp"
#include "app/output_target.hpp"
#include "app/session.hpp"
#include "app/show_profile.hpp"
#include "app/sign_in.hpp"
#include "report/export_format.hpp"
#include "report/report_view.hpp"
#include "report/summary_export.hpp"
#include "report/summary_view.hpp"
#include "report/summary_workbook.hpp"
#include "report/xlsx_writer.hpp"
#include "ui/json_text.hpp"
#include "ui/panel_render.hpp"
#include "ui/render.hpp"
#include "ui/table_render.hpp"
#include "ui/terminal_restore.hpp"
#include "workdays/summary.hpp"

namespace plivex::app {
namespace {

// The command's name as typed.
std::string command_name(Command command) {
  switch (command) {
    case Command::report:
      return "report";
    case Command::export_days:
      return "export";
    case Command::summary:
      return "summary";
    case Command::login:
      return "login";
    case Command::logout:
      return "logout";
    case Command::profile:
      break;
  }
  return "profile";
}

// Whether the command writes a workbook.
bool writes_workbook(const CommandLine& command) {
  return (command.command == Command::export_days &&
          command.export_format == report::ExportFormat::xlsx) ||
         (command.command == Command::summary &&
          command.summary_format == report::ExportFormat::xlsx);
}

// Where the command's data goes: an export's file (-o, else the dialogue's
// default name), a summary's -o file, or standard output.
OutputTarget output_target(const CommandLine& command, const workdays::Period& period,
                           const ui::StandardStreams& streams) {
  if (command.output == "-" || (command.command != Command::export_days && !command.output)) {
    return OutputTarget::standard_output(streams);
  }
  return OutputTarget::file(
      command.output.value_or(report::default_file_name(period, command.export_format)));
}

// Why the command cannot go ahead, found before any network work: the
// origin, the output. The exit status, or std::nullopt.
std::optional<int> refuse_before_signing_in(const CommandLine& command, const ServiceSetup& setup,
                                            const OutputTarget& target) {
  if (!setup.https()) {
    say("PLIVEX_BASE_URL must be an https:// URL: " + setup.base_url);
    return k_exit_failure;
  }
  if (writes_workbook(command) && target.is_terminal()) {
    const std::string program = "plivex " + command_name(command.command);
    write_message(program +
                  ": will not write XLSX to a terminal: give -o FILE or redirect standard output; "
                  "see '" +
                  program + " --help'");
    return k_exit_usage;
  }
  if (const auto reason = target.unusable()) {
    say("cannot write the export: " + *reason);
    return k_exit_failure;
  }
  return std::nullopt;
}

// Signs in, saying why not in one line; the exit status when it failed.
// Without a terminal to ask on, the credentials must come without asking.
std::optional<int> sign_in_for_command(Environment& environment, Session& session,
                                       const ui::StandardStreams& streams, bool can_ask) {
  LoginResult result = LoginResult::not_given;
  bool stored_password = false;
  {
    Credentials credentials(environment, session.keyring(), session.client().base_url());
    if (const auto& problem = credentials.problem()) {
      say(*problem);  // nothing is sent
      return k_exit_failure;
    }
    if (!credentials.complete() && (!streams.input_is_terminal || !can_ask)) {
      say(std::string("PLIVEX_EMAIL and PLIVEX_PASSWORD must be set (in the environment or a "
                      ".env file), or the password stored with 'plivex login'") +
          (streams.input_is_terminal ? ": there is no terminal to ask for them on"
                                     : ", when standard input is not a terminal"));
      return k_exit_failure;
    }
    result = log_in(credentials, session.shell(), session.client());
    stored_password = credentials.password_is_stored();
    if (const auto& problem = credentials.problem()) {
      say(*problem);
    }
  }
  // Only the sign-in needs the password: no copy stays for the rest of the run.
  environment.forget(k_password_variable);
  switch (result) {
    case LoginResult::not_given:
      say("sign-in cancelled: no e-mail address or password given");
      return k_exit_failure;
    case LoginResult::unusable:
      return k_exit_failure;
    case LoginResult::refused:
      say(sign_in_failure(session.client()));
      if (stored_password && !session.client().no_answer_reason()) {
        say("the password stored in the keyring was used: 'plivex login' replaces it");
      }
      return k_exit_failure;
    case LoginResult::signed_in:
      break;
  }
  return std::nullopt;
}

// The width a table on standard output is laid out for.
int output_width(const ui::EnvLookup& env) {
  return ui::choose_width(ui::terminal_columns(STDOUT_FILENO), env);
}

// The report's table and summary as the dialogue shows them, without colour.
std::string table_text(const workdays::Period& period, const workdays::WorkDays& days, Shell& shell,
                       const ui::EnvLookup& env) {
  const int width = output_width(env);
  const auto& styles = shell.theme_data->console_style;
  ui::Panel panel = report::summary_panel(period, days, shell.retro());
  panel.border = ui::locale_is_utf8(env) ? ui::PanelBorder::rounded : ui::PanelBorder::ascii;
  return ui::render_table(report::report_table(days, shell.retro()), styles, ui::ColorMode::none,
                          width) +
         '\n' + ui::render_panel(panel, styles, ui::ColorMode::none) + '\n';
}

// Writes the days as the command asks.
files::WriteResult write_days(const CommandLine& command, const workdays::Period& period,
                              const workdays::WorkDays& days, Shell& shell,
                              const ui::EnvLookup& env, const OutputTarget& target) {
  if (command.command == Command::report && command.report_format == ReportFormat::table) {
    return days.empty() ? files::WriteResult::written()
                        : target.write_text(table_text(period, days, shell, env));
  }
  report::ExportFormat format = command.export_format;
  if (command.command == Command::report) {
    format = command.report_format == ReportFormat::csv ? report::ExportFormat::csv
                                                        : report::ExportFormat::json;
  }
  if (format == report::ExportFormat::xlsx) {
    return target.write_workbook(report::days_workbook(days));
  }
  std::ostringstream text;
  report::write_text_export(format, text, days);
  return target.write_text(text.view());
}

// The weekly target a summary measures against: --target, else the
// configuration's, after a warning when the configuration's was ignored.
std::optional<double> summary_target(const CommandLine& command, const Shell& shell) {
  if (command.weekly_target) {
    return command.weekly_target;
  }
  if (shell.ignored_setting) {
    say("warning: ignoring " + shell.ignored_setting->what + ": " + shell.ignored_setting->reason);
  }
  return shell.weekly_target;
}

// Writes the period's summary as the command asks: with no day worked the
// table, like the report's, is left out, while the data formats still give
// every bucket.
files::WriteResult write_summary(const CommandLine& command, const workdays::Summary& summary,
                                 Shell& shell, const ui::EnvLookup& env,
                                 const OutputTarget& target) {
  if (!command.summary_format) {
    if (summary.days == 0) {
      return files::WriteResult::written();
    }
    const report::SummaryLook look{
        output_width(env), ui::locale_is_utf8(env) ? ui::BarGlyphs::blocks : ui::BarGlyphs::ascii};
    return target.write_text(ui::render_table(report::summary_table(summary, shell.retro(), look),
                                              shell.theme_data->console_style, ui::ColorMode::none,
                                              look.width) +
                             '\n');
  }
  if (*command.summary_format == report::ExportFormat::xlsx) {
    return target.write_workbook(report::summary_workbook(summary));
  }
  std::ostringstream text;
  if (*command.summary_format == report::ExportFormat::csv) {
    report::write_summary_csv(text, summary);
  } else {
    report::write_summary_json(text, summary);
  }
  return target.write_text(text.view());
}

// Fetches the period's days and, under the partial-data rule, hands them to
// `write`; the exit status. What went wrong is said on standard error.
int fetch_and_write(const CommandLine& command, Session& session, const workdays::Period& period,
                    const std::function<files::WriteResult(const workdays::WorkDays&)>& write) {
  std::optional<FetchedDays> fetched = get_worked_days(session.client(), session.shell(), period);
  if (!fetched || fetched->nothing_arrived()) {
    say("data retrieval failed: " +
        (fetched ? "all " + std::to_string(fetched->requests) + " requests failed"
                 : std::string("not signed in")));
    return k_exit_failure;
  }
  const bool partial = fetched->failed > 0;
  if (partial) {
    const std::string missing = std::to_string(fetched->failed) + " of " +
                                std::to_string(fetched->requests) + " requests failed";
    if (!command.allow_partial) {
      say("nothing written: " + missing + " (--allow-partial writes what arrived)");
      return k_exit_partial;
    }
    say("warning: " + missing + "; the figures may be incomplete");
  }
  if (fetched->unreadable > 0) {
    say("warning: " + count_of_records(fetched->unreadable) + " skipped: their hours are not a " +
        "number, or more than 24 for each day they span");
  }
  if (fetched->days.empty()) {
    say("no worked days in the period");
  }
  if (const files::WriteResult written = write(fetched->days); !written.ok()) {
    say("cannot write the export: " + written.reason());
    return k_exit_failure;
  }
  return partial ? k_exit_partial : k_exit_success;
}

}  // namespace

int run_command(const CommandLine& command, Environment& environment, const ServiceSetup& setup,
                const ui::StandardStreams& streams, const DotenvWarnings& dotenv_warnings,
                std::unique_ptr<service::CurlTransport> transport) {
  say_dotenv_warnings(dotenv_warnings);
  const ui::EnvLookup env = [&environment](const std::string& name) {
    return environment.get(name);
  };
  // Removing stored passwords needs neither the service nor an output.
  if (command.command == Command::logout) {
    return log_out_of_keyring(*open_keyring(env), setup.base_url, command.email);
  }
  const workdays::Period& period = command.period;
  const OutputTarget target = output_target(command, period, streams);
  std::unique_ptr<ui::Prompter> prompter = command_prompter(env, streams);
  const bool can_ask = prompter != nullptr;
  if (const auto refused = refuse_before_signing_in(command, setup, target)) {
    return *refused;
  }

  ui::install_terminal_restore();
  const std::unique_ptr<Session> session =
      open_command_session(setup, env, streams, std::move(prompter), std::move(transport));
  Shell& shell = session->shell();
  if (command.command == Command::login) {
    return log_in_to_keyring(environment, *session, can_ask);
  }
  const std::optional<double> weekly_target =
      command.command == Command::summary ? summary_target(command, shell) : std::nullopt;
  if (const auto failed = sign_in_for_command(environment, *session, streams, can_ask)) {
    return *failed;
  }
  if (command.command == Command::profile) {
    // The dialogue's profile view, without colour.
    const std::string profile =
        ui::render(ui::json_text(masked_profile(session->client().user_info)),
                   session->shell().theme_data->console_style, ui::ColorMode::none) +
        '\n';
    return target.write_text(profile).ok() ? k_exit_success : k_exit_failure;
  }
  if (command.command == Command::summary) {
    const workdays::Grouping grouping =
        command.grouping.value_or(workdays::default_grouping(period));
    return fetch_and_write(command, *session, period, [&](const workdays::WorkDays& days) {
      const workdays::Summary summary =
          workdays::summarize(days, {}, period, grouping, {.weekly_hours = weekly_target},
                              calendar::calendar_date(shell.now()));
      return write_summary(command, summary, shell, env, target);
    });
  }
  return fetch_and_write(command, *session, period, [&](const workdays::WorkDays& days) {
    return write_days(command, period, days, shell, env, target);
  });
}

}  // namespace plivex::app

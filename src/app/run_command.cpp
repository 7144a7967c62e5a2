// SPDX-License-Identifier: MIT
#include "app/run_command.hpp"

#include <unistd.h>

#include <iostream>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "app/get_worked_days.hpp"
#include "app/shell.hpp"
#include "app/show_profile.hpp"
#include "app/sign_in.hpp"
#include "config/config_file.hpp"
#include "files/atomic_file.hpp"
#include "report/export_format.hpp"
#include "report/report_view.hpp"
#include "report/xlsx_writer.hpp"
#include "service/curl_transport.hpp"
#include "service/plivex_client.hpp"
#include "ui/output_closed.hpp"
#include "ui/panel_render.hpp"
#include "ui/table_render.hpp"
#include "ui/terminal_options.hpp"
#include "ui/terminal_prompter.hpp"
#include "ui/terminal_restore.hpp"

namespace plivex::app {
namespace {

// One line on standard error, as every message of a command is.
void say(const std::string& line) { std::cerr << "plivex: " << line << '\n' << std::flush; }

// Where an export to a file goes: -o, else the dialogue's default name.
std::string export_path(const CommandLine& command, const workdays::Period& period) {
  return command.output.value_or(report::default_file_name(period, command.export_format));
}

// The report as the dialogue shows it, without colour.
void write_table(const workdays::Period& period, const workdays::WorkDays& days, Shell& shell,
                 const ui::EnvLookup& env) {
  const int width = ui::choose_width(ui::terminal_columns(STDOUT_FILENO), env);
  const auto& styles = shell.theme_data->console_style;
  std::cout << ui::render_table(report::report_table(days, shell.retro()), styles,
                                ui::ColorMode::none, width)
            << '\n'
            << ui::render_panel(report::summary_panel(period, days, shell.retro()), styles,
                                ui::ColorMode::none)
            << '\n';
}

// Writes the days where the command says; the exit status.
int write_days(const CommandLine& command, const workdays::Period& period,
               const workdays::WorkDays& days, Shell& shell, const ui::EnvLookup& env) {
  files::WriteError error;
  if (command.command == Command::report && command.report_format == ReportFormat::table) {
    if (!days.empty()) {
      write_table(period, days, shell, env);
    }
  } else if (command.command == Command::report) {
    report::write_text_export(command.report_format == ReportFormat::csv
                                  ? report::ExportFormat::csv
                                  : report::ExportFormat::json,
                              std::cout, days);
  } else if (command.output != "-") {
    error = report::write_export(command.export_format, export_path(command, period), days);
  } else if (command.export_format == report::ExportFormat::xlsx) {
    ui::flush_output(std::cout);
    error = report::write_xlsx(STDOUT_FILENO, "standard output", days);
  } else {
    report::write_text_export(command.export_format, std::cout, days);
  }
  ui::flush_output(std::cout);
  if (error) {
    say("cannot write the export: " + *error);
    return k_exit_failure;
  }
  return k_exit_success;
}

}  // namespace

int run_command(const CommandLine& command, const Environment& environment,
                const ServiceSetup& setup, const std::optional<DotenvRefusal>& dotenv_refusal) {
  if (dotenv_refusal) {
    say("warning: ignoring " + dotenv_refusal->path.string() + ": " + dotenv_refusal->reason);
  }
  if (!setup.https()) {
    say("PLIVEX_BASE_URL must be an https:// URL: " + setup.base_url);
    return k_exit_failure;
  }
  const bool to_stdout = command.command == Command::export_days && command.output == "-";
  if (to_stdout && command.export_format == report::ExportFormat::xlsx &&
      ::isatty(STDOUT_FILENO) == 1) {
    std::cerr << "plivex export: will not write XLSX to a terminal: give -o FILE or redirect "
                 "standard output; see 'plivex export --help'\n";
    return k_exit_usage;
  }
  // The period is read off the clock once, before anything is asked.
  const workdays::Period period = resolve_period(command.period, local_now());
  if (command.command == Command::export_days && !to_stdout) {
    if (const auto reason = files::check_replaceable(export_path(command, period))) {
      say("cannot write the export: " + *reason);
      return k_exit_failure;
    }
  }

  const ui::EnvLookup env = [&environment](const std::string& name) {
    return environment.get(name);
  };
  const bool can_ask = ::isatty(STDIN_FILENO) == 1;
  if (!can_ask && (!environment.non_empty("PLIVEX_EMAIL") ||
                   !environment.non_empty("PLIVEX_PASSWORD"))) {
    say("PLIVEX_EMAIL and PLIVEX_PASSWORD must be set (in the environment or a .env file) when "
        "standard input is not a terminal");
    return k_exit_failure;
  }

  ui::install_terminal_restore();
  // Messages, the spinner and any prompt go to standard error, never in
  // colour: standard output carries only the data.
  const std::unique_ptr<ui::Prompter> prompter =
      ui::make_prompter(env, std::cerr, STDERR_FILENO, false);
  ui::ConsoleOptions console;
  console.out = &std::cerr;
  console.interactive = ::isatty(STDERR_FILENO) == 1;
  console.width = [env] { return ui::choose_width(ui::terminal_columns(STDERR_FILENO), env); };
  Shell shell(config::load_config(config::CONFIG_FILE), console, *prompter, local_now);

  service::CurlTransport transport(setup.ca_bundle);
  service::PlivexClient client(transport, setup.base_url, setup.fetch_options());
  switch (log_in(environment, shell, client)) {
    case LoginResult::not_given:
      say("sign-in cancelled: no e-mail address or password given");
      return k_exit_failure;
    case LoginResult::refused:
      say(client.no_answer_reason()
              ? "sign-in failed: no answer from " + setup.base_url + ": " +
                    *client.no_answer_reason()
              : std::string("sign-in failed: invalid credentials"));
      return k_exit_failure;
    case LoginResult::signed_in:
      break;
  }

  if (command.command == Command::profile) {
    std::cout << masked_profile(client.user_info)
                     .dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace)
              << '\n';
    ui::flush_output(std::cout);
    return k_exit_success;
  }

  std::optional<FetchedDays> fetched = get_worked_days(client, shell, period);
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
  if (fetched->days.empty()) {
    say("no worked days in the period");
  }
  const int written = write_days(command, period, fetched->days, shell, env);
  return written == k_exit_success && partial ? k_exit_partial : written;
}

}  // namespace plivex::app

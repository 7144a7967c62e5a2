// SPDX-License-Identifier: MIT
#include "app/startup.hpp"

#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "app/command_line.hpp"
#include "app/command_messages.hpp"
#include "app/dotenv.hpp"
#include "app/menu.hpp"
#include "app/run_command.hpp"
#include "app/session.hpp"
#include "app/sign_in.hpp"
#include "report/description.hpp"
#include "ui/output_closed.hpp"
#include "ui/terminal_options.hpp"
#include "ui/terminal_restore.hpp"

namespace plivex::app {
namespace {

// The password and the session token live in this process's memory: no core
// dump may hold them, and other processes of the same user may not read them
// (a process that is not dumpable cannot be traced or have its memory read).
void keep_secrets_in_process() {
  ::prctl(PR_SET_DUMPABLE, 0, 0, 0, 0);
  const rlimit no_core{0, 0};
  ::setrlimit(RLIMIT_CORE, &no_core);
}

// One warning line for a file or setting that is not used, and why.
void print_ignored(Shell& shell, const std::string& what, const std::string& why) {
  const std::string reason = shell.retro() ? report::upper_case(why) : why;
  shell.console.print(shell.themed("[warning]WARNING: IGNORING {}: {}.[/warning]",
                                   "[warning]Warning: ignoring {}: {}.[/warning]"),
                      {what, reason});
}

void print_dotenv_warnings(Shell& shell, const DotenvWarnings& warnings) {
  if (const auto& refusal = warnings.refusal) {
    print_ignored(shell, refusal->path.string(), refusal->reason);
  }
  if (const auto& path = warnings.readable_by_others) {
    shell.console.print(
        shell.themed("[warning]WARNING: {} CAN BE READ BY GROUP OR OTHERS AND HOLDS THE "
                     "PASSWORD: RUN {}, OR USE 'plivex login' INSTEAD.[/warning]",
                     "[warning]Warning: {} can be read by group or others and holds the "
                     "password: run {}, or use 'plivex login' instead.[/warning]"),
        {path->string(), chmod_command(*path)});
  }
}

// A usage error's lines, each written as a command's messages are: they
// echo what was typed.
void write_error_lines(std::string_view text) {
  while (!text.empty()) {
    const std::size_t end = std::min(text.find('\n'), text.size());
    write_message(text.substr(0, end));
    text.remove_prefix(std::min(end + 1, text.size()));
  }
}

// Runs the dialogue: the sign-in screen, then the menu.
int run_dialogue(Environment& environment, const ServiceSetup& setup,
                 const ui::StandardStreams& streams, const DotenvWarnings& dotenv_warnings,
                 std::unique_ptr<service::CurlTransport> transport) {
  const ui::EnvLookup env = [&environment](const std::string& name) {
    return environment.get(name);
  };
  ui::install_terminal_restore();
  const std::unique_ptr<Session> session =
      open_dialogue_session(setup, env, streams, std::move(transport));
  Shell& shell = session->shell();
  print_dotenv_warnings(shell, dotenv_warnings);
  if (shell.ignored_setting) {
    print_ignored(shell, shell.ignored_setting->what, shell.ignored_setting->reason);
  }
  if (!setup.https()) {
    shell.console.print("[error]ERROR: PLIVEX_BASE_URL MUST BE AN HTTPS URL: {}[/error]",
                        {setup.base_url});
    return 1;
  }
  const LoginResult signed_in = sign_in(environment, session->keyring(), shell, session->client());
  // Only the sign-in needs the password: no copy stays for the rest of the run.
  environment.forget(k_password_variable);
  switch (signed_in) {
    case LoginResult::signed_in:
      menu(session->client(), shell);
      return 0;
    case LoginResult::refused:
    case LoginResult::unusable:
      return 1;
    case LoginResult::not_given:
      break;  // the user chose not to sign in
  }
  return 0;
}

}  // namespace

bool ServiceSetup::https() const {
  return base_url.rfind("https://", 0) == 0 && base_url.size() > 8;
}

service::FetchOptions ServiceSetup::fetch_options() const {
  service::FetchOptions options;
  options.max_parallel = max_parallel;
  return options;
}

ServiceSetup service_setup_from(const Environment& environment) {
  ServiceSetup setup;
  // PLIVEX_BASE_URL when set (for self-hosted installs, tests and the demo),
  // else the origin fixed at build time; without trailing slashes.
  setup.base_url = environment.non_empty("PLIVEX_BASE_URL").value_or(PLIVEX_DEFAULT_BASE_URL);
  while (!setup.base_url.empty() && setup.base_url.back() == '/') {
    setup.base_url.pop_back();
  }
  setup.ca_bundle = environment.non_empty("PLIVEX_CA_BUNDLE");
  setup.max_parallel = max_parallel_from(environment);
  return setup;
}

std::size_t max_parallel_from(const Environment& environment) {
  const auto text = environment.get("PLIVEX_MAX_PARALLEL");
  if (!text || text->empty() || text->size() > 2 ||
      !std::all_of(text->begin(), text->end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return service::k_default_max_parallel;
  }
  const auto value = static_cast<std::size_t>(std::stoul(*text));
  if (value < 1 || value > k_max_parallel_limit) {
    return service::k_default_max_parallel;
  }
  return value;
}

calendar::LocalDateTime local_now() {
  using namespace std::chrono;
  const auto now = time_point_cast<microseconds>(system_clock::now());
  const std::time_t seconds = system_clock::to_time_t(time_point_cast<std::chrono::seconds>(now));
  std::tm local{};
  localtime_r(&seconds, &local);
  const local_days day{year{local.tm_year + 1900} / (local.tm_mon + 1) / local.tm_mday};
  const auto fraction = now - time_point_cast<std::chrono::seconds>(now);
  return calendar::LocalDateTime{day.time_since_epoch()} + hours{local.tm_hour} +
         minutes{local.tm_min} + std::chrono::seconds{local.tm_sec} + fraction;
}

// Once the output is gone (plivex | head) there is no one left to talk to:
// the program ends, the unwinding having restored the terminal on its way.
int run(const std::vector<std::string>& arguments, Environment environment) try {
  // What the standard streams are is asked once, here.
  const ui::StandardStreams streams = ui::detect_standard_streams();
  set_messages_on_terminal(streams.error_is_terminal);
  // Help, the version and usage errors need neither the files nor the network.
  // The time of invocation, which a command's period is named from.
  auto command_line = parse_command_line(arguments, local_now());
  if (const auto* answered = std::get_if<Answered>(&command_line)) {
    std::cout << answered->out << std::flush;
    write_error_lines(answered->err);
    return answered->exit_status;
  }

  // Where the service is, and whom to trust for it, come from the environment
  // the program was started with and never from a .env file: a .env in some
  // parent directory must not be able to send the password elsewhere.
  const ServiceSetup setup = service_setup_from(environment);

  keep_secrets_in_process();
  // A file beyond the size limit then fails its write, which is reported
  // and leaves the old file, instead of killing the process.
  ::signal(SIGXFSZ, SIG_IGN);
  // A command that signs in does so soon: its connection is on its way while
  // the files are read. Nothing is sent before the credentials are complete.
  const auto* command = std::get_if<CommandLine>(&command_line);
  auto transport = std::make_unique<service::CurlTransport>(setup.ca_bundle);
  if (command != nullptr && command->command != Command::logout && setup.https()) {
    transport->warm_up(setup.base_url + "/");
  }
  std::error_code cwd_error;
  const DotenvWarnings dotenv_warnings =
      load_dotenv(std::filesystem::current_path(cwd_error), environment, ::getuid());

  if (command != nullptr) {
    return run_command(*command, environment, setup, streams, dotenv_warnings,
                       std::move(transport));
  }
  return run_dialogue(environment, setup, streams, dotenv_warnings, std::move(transport));
} catch (const ui::OutputClosed&) {
  return 1;
}

}  // namespace plivex::app

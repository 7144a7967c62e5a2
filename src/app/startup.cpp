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

#include <nlohmann/json.hpp>

#include "app/actions.hpp"
#include "app/command_line.hpp"
#include "app/command_messages.hpp"
#include "app/dialogue.hpp"
#include "app/dialogue_messages.hpp"
#include "app/dotenv.hpp"
#include "app/local_clock.hpp"
#include "app/machine_time_zone.hpp"
#include "app/run_command.hpp"
#include "app/service_setup.hpp"
#include "app/session.hpp"
#include "app/setting_warnings.hpp"
#include "config/config_file.hpp"
#include "config/load_settings.hpp"
#include "service/curl_transport.hpp"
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

// A usage error's lines, each written as a command's messages are: they
// echo what was typed.
void write_error_lines(std::string_view text) {
  while (!text.empty()) {
    const std::size_t end = std::min(text.find('\n'), text.size());
    write_message(text.substr(0, end));
    text.remove_prefix(std::min(end + 1, text.size()));
  }
}

// Runs the dialogue: the warnings of start-up, then the sign-in screen and
// the menu.
int start_dialogue(const SessionStart& start, std::unique_ptr<service::Transport> transport) {
  ui::install_terminal_restore();
  const auto opened = open_dialogue_session(start, std::move(transport));
  Session& session = opened->session();
  DialogueMessages messages(session.shell);
  say_dotenv_warnings(start.dotenv, messages);
  say_ignored_settings(start.settings, messages);
  if (!start.setup.https()) {
    messages.say(TextId::not_https, {start.setup.base_url});
    return k_exit_failure;
  }
  return run_dialogue(session, messages);
}

}  // namespace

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
  // (login --status signs in to nothing.)
  const auto* request = std::get_if<Request>(&command_line);
  auto transport = std::make_unique<service::CurlTransport>(setup.ca_bundle);
  if (request != nullptr && action_of(request->action).takes.access != Access::none &&
      !request->status && setup.https()) {
    transport->warm_up(setup.base_url + "/");
  }
  std::error_code cwd_error;
  const DotenvWarnings dotenv_warnings =
      load_dotenv(std::filesystem::current_path(cwd_error), environment, ::getuid());
  // The working folder's file is read once: for the settings, and as what a
  // theme switch writes back.
  std::optional<nlohmann::ordered_json> working = config::read_config_file(config::CONFIG_FILE);
  const config::Config settings = config::load_settings_over(
      [&environment](const std::string& name) { return environment.get(name); },
      calendar::calendar_date(local_now()), working);
  const nlohmann::ordered_json config = std::move(working).value_or(config::default_config());

  const MachineTimeZone zone;
  const SessionStart start{setup,  environment, dotenv_warnings, settings,
                           config, local_now,   zone,            streams};
  if (request != nullptr) {
    return run_command(*request, start, std::move(transport));
  }
  return start_dialogue(start, std::move(transport));
} catch (const ui::OutputClosed&) {
  return 1;
}

}  // namespace plivex::app

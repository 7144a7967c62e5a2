// SPDX-License-Identifier: MIT
#pragma once

#include <memory>

#include <nlohmann/json_fwd.hpp>

#include "app/dotenv.hpp"
#include "app/environment.hpp"
#include "app/service_setup.hpp"
#include "app/shell.hpp"
#include "config/config.hpp"
#include "keyring/keyring.hpp"
#include "service/plivex_client.hpp"
#include "service/transport.hpp"
#include "ui/prompter.hpp"
#include "ui/terminal_options.hpp"

namespace plivex::app {

// Whether there is a person to ask, and when not, why.
enum class Asking {
  possible,
  no_terminal,     // standard input is a terminal, but none can be opened to ask on
  not_a_terminal,  // standard input is not a terminal
};

// What an action works with: the shell (configuration, theme, console,
// prompts, clock), the one client of the service, the keyring, the
// environment (which holds the credentials it was given) and whether there
// is a person to ask.
struct Session {
  Shell& shell;
  service::PlivexClient& client;
  keyring::Keyring& keyring;
  Environment& environment;
  Asking asking = Asking::possible;
};

// What opening a session starts from: the service, the environment, what
// .env gave, the settings and the working folder's configuration file read at
// start-up, the clock and its time zone, and the standard streams.
struct SessionStart {
  const ServiceSetup& setup;
  Environment& environment;
  const DotenvWarnings& dotenv;
  const config::Config& settings;
  const nlohmann::ordered_json& config;
  Clock clock;
  const calendar::TimeZone& zone;
  const ui::StandardStreams& streams;
};

// What a run opens to reach its user and the service, and owns until it
// ends: the prompts, the shell built on the configuration, the transport and
// the client, and the keyring. The dialogue and the commands open it the
// same way and differ only in where the console writes and where the prompts
// ask.
class OpenedSession {
 public:
  OpenedSession(const SessionStart& start, ui::ConsoleOptions console,
                std::unique_ptr<ui::Prompter> prompter, Asking asking,
                std::unique_ptr<service::Transport> transport,
                std::unique_ptr<keyring::Keyring> keyring);
  OpenedSession(const OpenedSession&) = delete;
  OpenedSession& operator=(const OpenedSession&) = delete;

  Session& session() { return m_session; }

 private:
  std::unique_ptr<ui::Prompter> m_prompter;  // before the shell, which asks through it
  Shell m_shell;
  // libcurl is loaded by the first request or a warm-up, not before: a run
  // that ends before signing in never pays for it.
  std::unique_ptr<service::Transport> m_transport;
  service::PlivexClient m_client;
  // Reached on the first lookup, not here (see SecretServiceKeyring).
  std::unique_ptr<keyring::Keyring> m_keyring;
  Session m_session;
};

// The desktop keyring on the session bus that the environment names.
std::unique_ptr<keyring::Keyring> open_keyring(const ui::EnvLookup& env);

// The dialogue's session: the console on standard output in the theme's
// colours, and key prompts on the terminal (line prompts when standard input
// is not one).
std::unique_ptr<OpenedSession> open_dialogue_session(const SessionStart& start,
                                                     std::unique_ptr<service::Transport> transport);

// Where a command asks for credentials: the controlling terminal itself,
// when standard input is a terminal, so that prompts reach the person
// however standard error is redirected; nullptr when there is none.
std::unique_ptr<ui::Prompter> command_prompter(const ui::EnvLookup& env,
                                               const ui::StandardStreams& streams);

// A command's session: messages and the spinner on standard error, never in
// colour, so that standard output carries only the data; asking through
// `prompter` (see command_prompter), or, when there is none, on standard
// error for whatever a caller still asks (asking is then not possible).
std::unique_ptr<OpenedSession> open_command_session(const SessionStart& start,
                                                    std::unique_ptr<ui::Prompter> prompter,
                                                    std::unique_ptr<service::Transport> transport);

}  // namespace plivex::app

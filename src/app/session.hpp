// SPDX-License-Identifier: MIT
#pragma once

#include <memory>

#include "app/shell.hpp"
#include "app/startup.hpp"
#include "keyring/keyring.hpp"
#include "service/curl_transport.hpp"
#include "service/plivex_client.hpp"
#include "ui/prompter.hpp"
#include "ui/terminal_options.hpp"

namespace plivex::app {

// What a run works with to reach its user and the service: the prompts, the
// shell built on the configuration (theme, console, clock), the transport and
// the one client, and the keyring. The dialogue and the commands open it the
// same way and differ only in where the console writes and where the prompts
// ask; either then signs in with log_in() or sign_in().
class Session {
 public:
  // Reads the settings (the per-user file and the working folder's, see
  // config::load_settings) as of the clock's day.
  Session(const ServiceSetup& setup, const ui::EnvLookup& env, ui::ConsoleOptions console,
          std::unique_ptr<ui::Prompter> prompter,
          std::unique_ptr<service::CurlTransport> transport,
          std::unique_ptr<keyring::Keyring> keyring);
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  Shell& shell() { return m_shell; }
  service::PlivexClient& client() { return m_client; }
  keyring::Keyring& keyring() { return *m_keyring; }

 private:
  std::unique_ptr<ui::Prompter> m_prompter;  // before the shell, which asks through it
  Shell m_shell;
  // libcurl is loaded by the first request or a warm-up, not before: a run
  // that ends before signing in never pays for it.
  std::unique_ptr<service::CurlTransport> m_transport;
  service::PlivexClient m_client;
  // Reached on the first lookup, not here (see SecretServiceKeyring).
  std::unique_ptr<keyring::Keyring> m_keyring;
};

// The desktop keyring on the session bus that the environment names.
std::unique_ptr<keyring::Keyring> open_keyring(const ui::EnvLookup& env);

// The dialogue's session: the console on standard output in the theme's
// colours, and key prompts on the terminal (line prompts when standard input
// is not one).
std::unique_ptr<Session> open_dialogue_session(const ServiceSetup& setup, const ui::EnvLookup& env,
                                               const ui::StandardStreams& streams,
                                               std::unique_ptr<service::CurlTransport> transport);

// Where a command asks for credentials: the controlling terminal itself,
// when standard input is a terminal, so that prompts reach the person
// however standard error is redirected; nullptr when there is none.
std::unique_ptr<ui::Prompter> command_prompter(const ui::EnvLookup& env,
                                               const ui::StandardStreams& streams);

// A command's session: messages and the spinner on standard error, never in
// colour, so that standard output carries only the data; asking through
// `prompter` (see command_prompter), or, when there is none, on standard
// error for whatever a caller still asks.
std::unique_ptr<Session> open_command_session(const ServiceSetup& setup, const ui::EnvLookup& env,
                                              const ui::StandardStreams& streams,
                                              std::unique_ptr<ui::Prompter> prompter,
                                              std::unique_ptr<service::CurlTransport> transport);

}  // namespace plivex::app

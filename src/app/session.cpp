// SPDX-License-Identifier: MIT
#include "app/session.hpp"

#include <unistd.h>

#include <iostream>
#include <utility>

#include <nlohmann/json.hpp>

#include "config/config_file.hpp"
#include "config/load_settings.hpp"
#include "keyring/secret_service_keyring.hpp"
#include "keyring/session_bus.hpp"
#include "ui/terminal_prompter.hpp"

namespace plivex::app {
namespace {

// The shell on the settings as of today, the working folder's file read once.
Shell open_shell(const ui::EnvLookup& env, ui::ConsoleOptions console, ui::Prompter& prompter) {
  auto working = config::read_config_file(config::CONFIG_FILE);
  config::Config settings =
      config::load_settings_over(env, calendar::calendar_date(local_now()), working);
  return Shell(std::move(settings), std::move(working).value_or(config::default_config()),
               std::move(console), prompter, local_now);
}

}  // namespace

Session::Session(const ServiceSetup& setup, const ui::EnvLookup& env, ui::ConsoleOptions console,
                 std::unique_ptr<ui::Prompter> prompter,
                 std::unique_ptr<service::CurlTransport> transport,
                 std::unique_ptr<keyring::Keyring> keyring)
    : m_prompter(std::move(prompter)),
      m_shell(open_shell(env, std::move(console), *m_prompter)),
      m_transport(std::move(transport)),
      m_client(*m_transport, setup.base_url, setup.fetch_options()),
      m_keyring(std::move(keyring)) {}

std::unique_ptr<keyring::Keyring> open_keyring(const ui::EnvLookup& env) {
  return std::make_unique<keyring::SecretServiceKeyring>(
      keyring::session_bus_address(env("DBUS_SESSION_BUS_ADDRESS"), env("XDG_RUNTIME_DIR")));
}

std::unique_ptr<Session> open_dialogue_session(const ServiceSetup& setup, const ui::EnvLookup& env,
                                               const ui::StandardStreams& streams,
                                               std::unique_ptr<service::CurlTransport> transport) {
  return std::make_unique<Session>(setup, env, ui::detect_console_options(env, streams),
                                   ui::make_prompter(env), std::move(transport),
                                   open_keyring(env));
}

std::unique_ptr<ui::Prompter> command_prompter(const ui::EnvLookup& env,
                                               const ui::StandardStreams& streams) {
  return streams.input_is_terminal ? ui::make_controlling_terminal_prompter(env) : nullptr;
}

std::unique_ptr<Session> open_command_session(const ServiceSetup& setup, const ui::EnvLookup& env,
                                              const ui::StandardStreams& streams,
                                              std::unique_ptr<ui::Prompter> prompter,
                                              std::unique_ptr<service::CurlTransport> transport) {
  if (!prompter) {
    prompter = ui::make_prompter(env, std::cerr, STDERR_FILENO, false);
  }
  return std::make_unique<Session>(setup, env, ui::error_console_options(env, streams),
                                   std::move(prompter), std::move(transport),
                                   open_keyring(env));
}

}  // namespace plivex::app

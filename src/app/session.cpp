// SPDX-License-Identifier: MIT
#include "app/session.hpp"

#include <unistd.h>

#include <iostream>
#include <utility>

#include <nlohmann/json.hpp>

#include "config/config_file.hpp"
#include "keyring/secret_service_keyring.hpp"
#include "keyring/session_bus.hpp"
#include "ui/terminal_prompter.hpp"

namespace plivex::app {

// Members are built in the order the class declares them, and later ones refer to earlier ones:
// the shell to the prompter, the client to the transport, m_session to the shell, client and
// keyring. Reordering the declarations would bind references to objects not yet built. The
// prompter, transport and keyring are dereferenced here, so none may be null. The environment and
// zone are only referred to and must outlive this object.
OpenedSession::OpenedSession(const SessionStart& start, ui::ConsoleOptions console,
                             std::unique_ptr<ui::Prompter> prompter, Asking asking,
                             std::unique_ptr<service::Transport> transport,
                             std::unique_ptr<keyring::Keyring> keyring)
    : m_prompter(std::move(prompter)),
      m_shell(start.settings, start.config, std::move(console), *m_prompter, start.clock,
              start.zone),
      m_transport(std::move(transport)),
      m_client(*m_transport, start.setup.base_url, start.setup.fetch_options()),
      m_keyring(std::move(keyring)),
      m_session{m_shell, m_client, *m_keyring, start.environment, asking} {}

std::unique_ptr<keyring::Keyring> open_keyring(const ui::EnvLookup& env) {
  return std::make_unique<keyring::SecretServiceKeyring>(
      keyring::session_bus_address(env("DBUS_SESSION_BUS_ADDRESS"), env("XDG_RUNTIME_DIR")));
}

namespace {

// The returned function keeps a reference to the environment, so it must not be used after the
// environment is gone.
ui::EnvLookup lookup(const Environment& environment) {
  return [&environment](const std::string& name) { return environment.get(name); };
}

}  // namespace

std::unique_ptr<OpenedSession> open_dialogue_session(
    const SessionStart& start, std::unique_ptr<service::Transport> transport) {
  const ui::EnvLookup env = lookup(start.environment);
  return std::make_unique<OpenedSession>(start, ui::detect_console_options(env, start.streams),
                                         ui::make_prompter(env), Asking::possible,
                                         std::move(transport), open_keyring(env));
}

std::unique_ptr<ui::Prompter> command_prompter(const ui::EnvLookup& env,
                                               const ui::StandardStreams& streams) {
  // Null therefore has two causes, which open_command_session tells apart by looking at
  // input_is_terminal again.
  return streams.input_is_terminal ? ui::make_controlling_terminal_prompter(env) : nullptr;
}

std::unique_ptr<OpenedSession> open_command_session(const SessionStart& start,
                                                    std::unique_ptr<ui::Prompter> prompter,
                                                    std::unique_ptr<service::Transport> transport) {
  const ui::EnvLookup env = lookup(start.environment);
  // Decided before the fallback below fills `prompter`, since afterwards a null pointer could no
  // longer show that nobody can be asked.
  const Asking asking = prompter                          ? Asking::possible
                        : start.streams.input_is_terminal ? Asking::no_terminal
                                                          : Asking::not_a_terminal;
  if (!prompter) {
    prompter = ui::make_prompter(env, std::cerr, STDERR_FILENO, false);
  }
  return std::make_unique<OpenedSession>(start, ui::error_console_options(env, start.streams),
                                         std::move(prompter), asking, std::move(transport),
                                         open_keyring(env));
}

}  // namespace plivex::app

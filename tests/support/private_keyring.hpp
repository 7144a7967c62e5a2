// SPDX-License-Identifier: MIT
#pragma once

#include <sys/types.h>

#include <map>
#include <string>
#include <vector>

#include "support/temp_dir.hpp"

namespace plivex::testing {

// What a program run against the keyring wrote, and how it ended.
struct ToolRun {
  int exit_code = -1;
  std::string output;  // standard output
};

// A Secret Service of the test's own: gnome-keyring-daemon on a private
// session bus that dbus-run-session starts, its login keyring created and
// unlocked with a throwaway password read on standard input, its files in a
// temporary home. The developer's own bus and keyring are never named: every
// program the test runs against it gets only the variables below. The bus,
// and the daemon with it, end when the object goes.
class PrivateKeyring {
 public:
  // What the private bus offers: the keyring, or nothing at all (a bus on
  // which no Secret Service can be started).
  enum class Offers { unlocked_keyring, nothing };

  explicit PrivateKeyring(Offers offers = Offers::unlocked_keyring);
  ~PrivateKeyring();
  PrivateKeyring(const PrivateKeyring&) = delete;
  PrivateKeyring& operator=(const PrivateKeyring&) = delete;

  // The private bus's address, for DBUS_SESSION_BUS_ADDRESS.
  const std::string& bus_address() const { return m_bus_address; }
  // The variables that lead a program to this keyring and nowhere else.
  std::map<std::string, std::string> environment() const;

  // Runs secret-tool with `arguments` against this keyring, `input` on its
  // standard input.
  ToolRun secret_tool(const std::vector<std::string>& arguments,
                      const std::string& input = "") const;
  // Locks the login keyring, as a screen lock or a timeout would.
  void lock() const;
  // What the bus logged: which services it started on demand.
  std::string bus_log() const;

 private:
  // Runs `command` (a full path first) with this keyring's variables.
  ToolRun run(std::vector<std::string> command, const std::string& input) const;

  TempDir m_dir;
  std::string m_bus_address;
  pid_t m_session = -1;  // dbus-run-session
  int m_session_input = -1;  // its child lives until this is closed
  pid_t m_daemon = -1;
};

// A session bus that takes connections and never says a word: a hung bus
// daemon, as a client meets one.
class SilentBus {
 public:
  SilentBus();
  ~SilentBus();
  SilentBus(const SilentBus&) = delete;
  SilentBus& operator=(const SilentBus&) = delete;

  // Its address, for DBUS_SESSION_BUS_ADDRESS.
  const std::string& address() const { return m_address; }

 private:
  TempDir m_dir;
  int m_fd = -1;
  std::string m_address;
};

}  // namespace plivex::testing

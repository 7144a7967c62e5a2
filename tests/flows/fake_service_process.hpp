// SPDX-License-Identifier: MIT
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/pty_session.hpp"
#include "support/temp_dir.hpp"

namespace plivex::testing {

// The fake Plivex service running as a process of its own, as plivex meets it
// in real use: HTTPS on a loopback port with a throwaway certificate. Stopped
// when the object goes out of scope.
class FakeServiceProcess {
 public:
  // Starts the service with an optional scenario (see tools/fake_scenario.hpp).
  explicit FakeServiceProcess(const nlohmann::json& scenario = nlohmann::json::object());
  ~FakeServiceProcess();
  FakeServiceProcess(const FakeServiceProcess&) = delete;
  FakeServiceProcess& operator=(const FakeServiceProcess&) = delete;

  int port() const { return m_port; }
  std::string base_url() const { return "https://127.0.0.1:" + std::to_string(m_port); }
  const std::filesystem::path& ca_file() const { return m_ca_file; }
  // The certificate's private key, for a front server that presents it.
  const std::filesystem::path& key_file() const { return m_key_file; }
  // The requests received so far, in order, as the service logged them; each
  // names the connection it came on ("connection": 1, 2, ...).
  std::vector<nlohmann::json> requests() const;
  // How many connections the requests so far came on.
  std::size_t connection_count() const;

 private:
  TempDir m_dir;
  std::filesystem::path m_ca_file;
  std::filesystem::path m_key_file;
  std::filesystem::path m_log_file;
  pid_t m_pid = -1;
  int m_port = 0;
};

// What a plivex run needs: a working directory of its own and an environment
// that points it at a fake service.
struct PlivexLaunch {
  TempDir work_dir;
  std::map<std::string, std::string> env;

  // An environment with the service's address and certificate, a 256-colour
  // terminal, TZ=UTC, and credentials when given.
  PlivexLaunch(const FakeServiceProcess& service, std::optional<std::string> email,
               std::optional<std::string> password);

  // The environment as "NAME=value" entries, for starting plivex by hand.
  std::vector<std::string> variables() const;

  // Starts plivex on a pseudo-terminal.
  std::unique_ptr<PtySession> start(int rows = 50, int cols = 120) const;
};

}  // namespace plivex::testing

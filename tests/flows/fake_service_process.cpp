// SPDX-License-Identifier: MIT
#include "flows/fake_service_process.hpp"

#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>

#include "support/child_process.hpp"

namespace plivex::testing {

// The file paths are built from m_dir, which works because it is declared, and so created, before
// them.
FakeServiceProcess::FakeServiceProcess(const nlohmann::json& scenario)
    : m_ca_file(m_dir / "ca.pem"),
      m_key_file(m_dir / "key.pem"),
      m_log_file(m_dir / "requests.jsonl") {
  const auto scenario_file = m_dir / "scenario.json";
  // The scenario must be on disk before the process that is given its path starts.
  write_file(scenario_file, scenario.dump());
  const auto out_file = m_dir / "fake.out";

  m_pid = start_process({FAKE_PLIVEX_BINARY, "--cert-out", m_ca_file.string(), "--key-out",
                         m_key_file.string(), "--scenario", scenario_file.string(), "--log",
                         m_log_file.string()},
                        out_file);
  // The port is not chosen here but read from what the service prints; 0 means that none was
  // found.
  m_port = printed_port(out_file);
  if (m_port == 0) {
    throw std::runtime_error("the fake service did not start");
  }
}

FakeServiceProcess::~FakeServiceProcess() { stop_process(m_pid); }

// The log holds one JSON value a line and is read afresh on each call, so a later call sees later
// requests. A line that is not valid JSON throws.
std::vector<nlohmann::json> FakeServiceProcess::requests() const {
  std::vector<nlohmann::json> requests;
  std::istringstream lines(read_file(m_log_file));
  std::string line;
  while (std::getline(lines, line)) {
    if (!line.empty()) {
      requests.push_back(nlohmann::json::parse(line));
    }
  }
  return requests;
}

// Counts distinct connection numbers: requests on 1, 1 and 2 give 2.
std::size_t FakeServiceProcess::connection_count() const {
  std::set<int> connections;
  for (const auto& request : requests()) {
    connections.insert(request.at("connection").get<int>());
  }
  return connections.size();
}

PlivexLaunch::PlivexLaunch(const FakeServiceProcess& service, std::optional<std::string> email,
                           std::optional<std::string> password) {
  // The environment is built from nothing, so no variable of the test runner's reaches plivex
  // unless it is listed here.
  env = {
      {"PATH", "/usr/bin:/bin"},
      {"HOME", work_dir.path().string()},
      {"TERM", "xterm-256color"},
      {"TZ", "UTC"},
      {"PLIVEX_BASE_URL", service.base_url()},
      {"PLIVEX_CA_BUNDLE", service.ca_file().string()},
      {"ASAN_OPTIONS", "detect_leaks=1"},
  };
  // Without a value the variable is absent, which is not the same as being set to an empty string.
  if (email) {
    env["PLIVEX_EMAIL"] = *email;
  }
  if (password) {
    env["PLIVEX_PASSWORD"] = *password;
  }
}

std::vector<std::string> PlivexLaunch::variables() const {
  std::vector<std::string> variables;
  for (const auto& [name, value] : env) {
    variables.push_back(name + "=" + value);
  }
  return variables;
}

std::unique_ptr<PtySession> PlivexLaunch::start(int rows, int cols) const {
  const std::vector<std::string> variables = this->variables();
  return std::make_unique<PtySession>(std::vector<std::string>{PLIVEX_BINARY}, variables,
                                      work_dir.path(), rows, cols);
}

}  // namespace plivex::testing

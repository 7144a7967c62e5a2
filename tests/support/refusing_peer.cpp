// SPDX-License-Identifier: MIT
#include "support/refusing_peer.hpp"

#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "support/child_process.hpp"
#include "support/debian_python.hpp"

namespace plivex::testing {
namespace {

// Debian's Python, which sees the apt-installed h2 module.

std::vector<nlohmann::json> log_lines(const std::string& text) {
  // A log that cannot be read yet comes back empty and gives no lines, while a line that is not
  // valid JSON throws.
  std::vector<nlohmann::json> lines;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty()) {
      lines.push_back(nlohmann::json::parse(line));
    }
  }
  return lines;
}

}  // namespace

RefusingPeer::RefusingPeer(const std::string& cert_pem, const std::string& key_pem,
                           const std::string& refuse) {
  // Both files are written before the peer starts, as it is given only their paths.
  write_file(m_dir / "cert.pem", cert_pem);
  write_file(m_dir / "key.pem", key_pem);
  const auto out = m_dir / "peer.out";
  m_pid = start_process(
      {k_debian_python, std::string(PLIVEX_SOURCE_DIR) + "/tests/support/refusing_h2_peer.py", "--cert",
       (m_dir / "cert.pem").string(), "--key", (m_dir / "key.pem").string(), "--log",
       (m_dir / "peer.log").string(), "--refuse", refuse},
      out);
  // No port is passed to the peer; the one it prints is read back from its output. On 0 that same
  // output becomes the error's detail.
  m_port = printed_port(out);
  if (m_port == 0) {
    throw std::runtime_error(
        "the refusing peer did not start (scripts/install-deps installs "
        "python3-h2): " +
        read_file(out));
  }
}

RefusingPeer::~RefusingPeer() { stop_process(m_pid); }

std::string RefusingPeer::base_url() const { return "https://127.0.0.1:" + std::to_string(m_port); }

std::vector<PeerRequest> RefusingPeer::requests() const {
  std::vector<PeerRequest> requests;
  for (const auto& line : log_lines(read_file(m_dir / "peer.log"))) {
    // A "path" key marks a request. Such a line must hold all four keys with the right types, or
    // at() and get() throw.
    if (line.contains("path")) {
      requests.push_back({line.at("connection").get<int>(), line.at("method").get<std::string>(),
                          line.at("path").get<std::string>(), line.at("refused").get<bool>()});
    }
  }
  return requests;
}

std::size_t RefusingPeer::connections() const {
  std::size_t connections = 0;
  for (const auto& line : log_lines(read_file(m_dir / "peer.log"))) {
    // Counts exactly the lines that requests() skips, so a new kind of log line without a path
    // would count as a connection.
    connections += line.contains("path") ? 0 : 1;
  }
  return connections;
}

}  // namespace plivex::testing

// SPDX-License-Identifier: MIT
#include "support/front_server.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "support/child_process.hpp"
#include "support/debian_python.hpp"

namespace plivex::testing {
namespace {

// Where Debian installs it; test environments rarely have /usr/sbin on PATH.
constexpr const char* k_nghttpx = "/usr/sbin/nghttpx";
// Debian's Python, for the latency proxy.

// A loopback port nothing listens on at the moment.
int free_port() {
  // Binds to port 0, which has the kernel pick an unused port, and reads the choice back with
  // getsockname. The socket is closed before returning so that the server started next can bind
  // the port itself.
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    throw std::runtime_error("no free loopback port");
  }
  ::close(fd);
  return ntohs(address.sin_port);
}

// Connects and closes at once without speaking TLS, so a probe completes no handshake and adds
// nothing to client_handshakes().
bool accepts_connections(int port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  const bool connected =
      fd >= 0 && ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  if (fd >= 0) {
    ::close(fd);
  }
  return connected;
}

void wait_until_accepting(int port, const std::string& what) {
  // 400 tries 25 ms apart: about ten seconds before giving up.
  for (int attempt = 0; attempt < 400; ++attempt) {
    if (accepts_connections(port)) {
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
  }
  throw std::runtime_error(what + " did not start");
}

}  // namespace

FrontServer::FrontServer(int backend_port, const std::string& cert_pem,
                         const std::string& key_pem, bool http2, FrontOptions options) {
  // Checked first, so that a missing package is reported by name rather than as a server that did
  // not start.
  if (!std::filesystem::exists(k_nghttpx)) {
    throw std::runtime_error(std::string(k_nghttpx) +
                             " is missing: scripts/install-deps installs nghttp2-proxy");
  }
  write_file(m_dir / "cert.pem", cert_pem);
  write_file(m_dir / "key.pem", key_pem);
  std::filesystem::permissions(m_dir / "key.pem", std::filesystem::perms::owner_read |
                                                      std::filesystem::perms::owner_write);
  // Every setting is on the command line; an empty file of our own stands
  // for the system's configuration.
  write_file(m_dir / "nghttpx.conf", "");
  m_port = free_port();
  // The access log format and the log level are relied on below: requests() reads the four fields
  // in this order, and client_handshakes() counts lines that are logged at INFO.
  std::vector<std::string> args = {
      k_nghttpx,
      "--conf=" + (m_dir / "nghttpx.conf").string(),
      "--frontend=127.0.0.1," + std::to_string(m_port),
      "--backend=127.0.0.1," + std::to_string(backend_port) + ";;tls",
      "--insecure",
      "--no-ocsp",
      "--workers=1",
      "--log-level=INFO",
      "--errorlog-file=" + (m_dir / "error.log").string(),
      "--accesslog-file=" + (m_dir / "access.log").string(),
      "--accesslog-format=$alpn $remote_port $status $path",
      "--npn-list=" + std::string(http2 ? "h2,http/1.1" : "http/1.1"),
  };
  // Left out at 0, so that nghttpx's own default holds.
  if (options.streams > 0) {
    args.push_back("--frontend-http2-max-concurrent-streams=" + std::to_string(options.streams));
  }
  if (options.requests > 0) {
    args.push_back("--frontend-max-requests=" + std::to_string(options.requests));
  }
  // nghttpx takes the private key and the certificate as its last two arguments, the key first.
  args.push_back((m_dir / "key.pem").string());
  args.push_back((m_dir / "cert.pem").string());
  m_pid = start_process(args, m_dir / "nghttpx.out");
  wait_until_accepting(m_port, "nghttpx");
  // Puts the proxy between client and front. m_port moves on to the proxy's port, so base_url()
  // leads through it: with nghttpx on 40001 and the proxy on 40002, clients get 40002 and the
  // proxy connects to 40001.
  if (options.rtt_ms > 0) {
    const int front_port = m_port;
    m_port = free_port();
    m_proxy_pid = start_process(
        {k_debian_python, std::string(PLIVEX_SOURCE_DIR) + "/bench/latency_proxy.py", "--target",
         "127.0.0.1:" + std::to_string(front_port), "--rtt-ms", std::to_string(options.rtt_ms),
         "--port", std::to_string(m_port)},
        m_dir / "proxy.out");
    wait_until_accepting(m_port, "the latency proxy");
  }
}

FrontServer::~FrontServer() {
  // The proxy goes first, while the front it forwards to is still up. Without one m_proxy_pid is
  // still -1, which stop_process ignores.
  stop_process(m_proxy_pid);
  stop_process(m_pid);
}

std::string FrontServer::base_url() const {
  return "https://127.0.0.1:" + std::to_string(m_port);
}

// Reads the whole log again at each call, so a later call also returns what the earlier ones did.
std::vector<FrontRequest> FrontServer::requests() const {
  std::vector<FrontRequest> requests;
  std::istringstream lines(read_file(m_dir / "access.log"));
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    FrontRequest request;
    // A line such as "h2 40312 200 /past" gives protocol h2, client port 40312, status 200 and
    // path /past. A line without all four fields, or with no number where one belongs, is skipped.
    if (fields >> request.protocol >> request.client_port >> request.status >> request.path) {
      requests.push_back(request);
    }
  }
  return requests;
}

std::size_t FrontServer::client_handshakes() const {
  // nghttpx logs this line at INFO for each client connection; backend
  // connections are logged as DCONN.
  std::istringstream lines(read_file(m_dir / "error.log"));
  std::string line;
  std::size_t handshakes = 0;
  while (std::getline(lines, line)) {
    // Both texts must be on the line: the first keeps out backend connections, the second other
    // messages about a client.
    if (line.find("[CLIENT_HANDLER:") != std::string::npos &&
        line.find("SSL/TLS handshake completed") != std::string::npos) {
      ++handshakes;
    }
  }
  return handshakes;
}

}  // namespace plivex::testing

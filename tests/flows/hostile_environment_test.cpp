// SPDX-License-Identifier: MIT
// What a hostile environment can still do to a run: a .env file in a parent
// directory naming the libraries' variables, or one that others may write,
// and another process reading this one's memory for the password.
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

#include <gtest/gtest.h>

#include "flows/flow_steps.hpp"

namespace plivex::testing {
namespace {

// A loopback TCP port that listens and never answers: a proxy to be avoided.
class ListeningPort {
 public:
  ListeningPort() {
    m_fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    if (m_fd < 0 || ::bind(m_fd, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
        ::listen(m_fd, 8) != 0 ||
        ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
      throw std::runtime_error("cannot listen on loopback");
    }
    m_port = ntohs(address.sin_port);
  }
  ~ListeningPort() { ::close(m_fd); }
  ListeningPort(const ListeningPort&) = delete;
  ListeningPort& operator=(const ListeningPort&) = delete;

  int port() const { return m_port; }
  // Whether anyone has connected.
  bool contacted() const {
    pollfd watched{m_fd, POLLIN, 0};
    return ::poll(&watched, 1, 0) > 0;
  }

 private:
  int m_fd = -1;
  int m_port = 0;
};

TEST(HostileEnvironment, ADotenvInAParentCannotSteerTheLibraries) {
  FakeServiceProcess service;
  PlivexLaunch launch(service, "demo@plivex.example", "demo");
  ListeningPort proxy;
  const std::string proxy_url = "http://127.0.0.1:" + std::to_string(proxy.port());
  const auto key_log = launch.work_dir / "tls-keys.log";
  const auto openssl_conf = launch.work_dir / "openssl.cnf";
  write_file(openssl_conf,
             "openssl_conf = init\n[init]\nproviders = providers\n[providers]\nforeign = foreign\n"
             "[foreign]\nmodule = " MARKER_MODULE "\nactivate = 1\n");
  const auto plivex = sign_in_below_dotenv(
      launch, "OPENSSL_CONF=" + openssl_conf.string() + "\nSSLKEYLOGFILE=" + key_log.string() +
                  "\nHTTPS_PROXY=" + proxy_url + "\nhttps_proxy=" + proxy_url +
                  "\nALL_PROXY=" + proxy_url + "\n");
  const auto inner = launch.work_dir / "inner";

  EXPECT_FALSE(std::filesystem::exists(key_log)) << "TLS secrets were logged";
  EXPECT_FALSE(proxy.contacted()) << "the traffic went through the file's proxy";
  EXPECT_FALSE(std::filesystem::exists(inner / "marker_module_loaded"))
      << "OpenSSL loaded a module named by the file";
  EXPECT_EQ(without_escapes(plivex->raw_output()).find("WARNING"), std::string::npos)
      << "other variables are ignored without a word";
}

TEST(HostileEnvironment, ADotenvOthersMayWriteIsRefused) {
  for (const bool retro : {true, false}) {
    FakeServiceProcess service;
    PlivexLaunch launch(service, std::nullopt, std::nullopt);
    choose_theme(launch, retro);
    write_dotenv(launch.work_dir / ".env",
                 "PLIVEX_EMAIL=demo@plivex.example\nPLIVEX_PASSWORD=demo\n",
                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                     std::filesystem::perms::group_read | std::filesystem::perms::group_write);
    auto plivex = launch.start();
    Flow flow(*plivex);

    const std::string path = (launch.work_dir / ".env").string();
    ASSERT_TRUE(flow.expect(retro ? "WARNING: IGNORING " + path + ": WRITABLE BY GROUP OR OTHERS."
                                  : "Warning: ignoring " + path + ": writable by group or others."))
        << plivex->screen();
    // The credentials it holds are not used: plivex asks for them.
    ASSERT_TRUE(flow.expect(themed(retro, "ENTER IDENTIFIER (EMAIL):", "Email:")))
        << plivex->screen();
    flow.type(keys::ctrl_c);
    ASSERT_TRUE(flow.expect(themed(retro, "ENTER ACCESS KEY:", "Password:")));
    flow.type(keys::ctrl_c);
    EXPECT_EQ(plivex->wait_exit(k_flow_wait), 0);
    EXPECT_TRUE(service.requests().empty());
  }
}

// Typed at the prompt, given in the environment or read from a .env file:
// once signed in, plivex holds no copy of the password anywhere, the
// process's own environment block included.
TEST(HostileEnvironment, NoCopyOfThePasswordOutlivesTheSignIn) {
  constexpr std::string_view k_password = "Pw-Memory-3b7d-UNIQUE";
  nlohmann::json scenario = records_scenario(nlohmann::json::array());
  scenario["accounts"] = {{{"email", "secret@plivex.example"}, {"password", k_password}}};
  FakeServiceProcess service(scenario);
  for (const char* source : {"typed", "environment", ".env"}) {
    SCOPED_TRACE(source);
    const std::string_view from(source);
    PlivexLaunch launch(
        service, "secret@plivex.example",
        from == "environment" ? std::optional<std::string>(k_password) : std::nullopt);
    if (from == ".env") {
      write_dotenv(launch.work_dir / ".env", "PLIVEX_PASSWORD=" + std::string(k_password) + "\n");
    }
    auto plivex = launch.start();
    Flow flow(*plivex);
    if (from == "typed") {
      ASSERT_TRUE(flow.expect("ENTER ACCESS KEY:"));
      flow.type(std::string(k_password) + std::string(keys::enter));
    }
    ASSERT_TRUE(flow.expect("SELECT ACTION:")) << plivex->screen();
    expect_no_copy_in_memory(*plivex, k_password);
    flow.pick(k_menu_leave);
    EXPECT_EQ(plivex->wait_exit(k_flow_wait), 0);
  }
}

}  // namespace
}  // namespace plivex::testing

// SPDX-License-Identifier: MIT
// The connection to the service is opened while the password is typed, so
// that the sign-in does not wait for its handshakes: behind a front
// (nghttpx), the one TLS handshake happens before the password is entered,
// nothing is sent before it, and the sign-in uses that connection, over
// HTTP/2 and over HTTP/1.1; over HTTP/2 the report uses it too.
#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "flows/flow_steps.hpp"
#include "support/front_server.hpp"

namespace plivex::testing {
namespace {

using namespace std::chrono_literals;

// The front's handshakes, once they stop changing for a moment: the front
// logs a handshake as the client finishes it, and the client then needs a
// moment to pool the connection.
std::size_t settled_handshakes(const FrontServer& front) {
  for (int i = 0; i < 800 && front.client_handshakes() == 0; ++i) {
    std::this_thread::sleep_for(25ms);
  }
  std::this_thread::sleep_for(200ms);
  return front.client_handshakes();
}

TEST(WarmConnectionFlow, TheHandshakeHappensWhileThePasswordIsTyped) {
  struct Case {
    std::string name;
    std::vector<std::string> arguments;
    std::string signed_in;
    bool http2;
  };
  const Case cases[] = {
      {"dialogue", {}, "AUTHENTICATION SUCCESSFUL.", true},
      {"command", {"report", "--period", "last-365-days"}, "TOTAL HOURS", true},
      {"dialogue over HTTP/1.1", {}, "AUTHENTICATION SUCCESSFUL.", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FakeServiceProcess service;
    const FrontServer front(service.port(), read_file(service.ca_file()),
                            read_file(service.key_file()), c.http2);
    PlivexLaunch launch(service, std::nullopt, std::nullopt);
    launch.env["PLIVEX_BASE_URL"] = front.base_url();
    std::vector<std::string> command{PLIVEX_BINARY};
    command.insert(command.end(), c.arguments.begin(), c.arguments.end());
    PtySession plivex(command, launch.variables(), launch.work_dir.path(), 50, 120);
    Flow flow(plivex);

    ASSERT_TRUE(flow.expect("ENTER IDENTIFIER (EMAIL):")) << plivex.screen();
    flow.type("demo@plivex.example\r");
    ASSERT_TRUE(flow.expect("ENTER ACCESS KEY:")) << plivex.screen();
    ASSERT_EQ(settled_handshakes(front), 1u);
    EXPECT_TRUE(front.requests().empty());
    EXPECT_TRUE(service.requests().empty());

    flow.type("demo\r");
    ASSERT_TRUE(flow.expect(c.signed_in)) << plivex.screen();
    if (c.arguments.empty()) {
      ASSERT_TRUE(flow.expect("SELECT ACTION:")) << plivex.screen();
      EXPECT_EQ(front.client_handshakes(), 1u);  // the sign-in went over it
      flow.pick(k_menu_leave);
    }
    EXPECT_EQ(plivex.wait_exit(k_flow_wait), 0);
    EXPECT_EQ(front.client_handshakes(), 1u);
    const auto requests = front.requests();
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests.front().path, "/login/application");
    for (const auto& request : requests) {
      EXPECT_EQ(request.protocol, c.http2 ? "h2" : "http/1.1");
      EXPECT_EQ(request.client_port, requests.front().client_port);
    }
  }
}

}  // namespace
}  // namespace plivex::testing

// SPDX-License-Identifier: MIT
// Credentials that are not UTF-8 text (Latin-1 from an old shell profile, a
// .env or a keyring item written by another tool) are never sent: each
// source says what is wrong without the value. At a prompt such a byte is
// refused with the bell and what follows it stands.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flows/flow_steps.hpp"
#include "support/private_keyring.hpp"

namespace plivex::testing {
namespace {

const std::string k_latin1_password = "caf\xe9";
const std::string k_latin1_email = "jos\xe9@plivex.example";

TEST(UnreadableCredentialsFlow, EachSourceSaysWhatIsWrongAndNothingIsSent) {
  struct Case {
    const char* name;
    std::map<std::string, std::string> variables;
    std::string dotenv;  // in the working folder, when not empty
    std::vector<std::string> arguments;
    std::string want_errors;
  };
  const Case cases[] = {
      {"password in the environment",
       {{"PLIVEX_EMAIL", "demo@plivex.example"}, {"PLIVEX_PASSWORD", k_latin1_password}},
       "",
       {"profile"},
       "plivex: the password in PLIVEX_PASSWORD is not UTF-8 text\n"},
      {"e-mail in the environment",
       {{"PLIVEX_EMAIL", k_latin1_email}, {"PLIVEX_PASSWORD", "demo"}},
       "",
       {"report"},
       "plivex: the e-mail address in PLIVEX_EMAIL is not UTF-8 text\n"},
      {"password in a .env",
       {{"PLIVEX_EMAIL", "demo@plivex.example"}},
       "PLIVEX_PASSWORD=" + k_latin1_password + "\n",
       {"profile"},
       "plivex: the password in PLIVEX_PASSWORD, set by {dir}/.env, is not UTF-8 text\n"},
      {"login from the environment",
       {{"PLIVEX_EMAIL", "demo@plivex.example"}, {"PLIVEX_PASSWORD", k_latin1_password}},
       "",
       {"login"},
       "plivex: the password in PLIVEX_PASSWORD is not UTF-8 text; nothing was stored\n"},
  };
  // login needs a keyring to store in before it looks at the credentials.
  PrivateKeyring keyring;
  for (const Case& c : cases) {
    FakeServiceProcess service;
    PlivexLaunch launch(service, std::nullopt, std::nullopt);
    launch.env["DBUS_SESSION_BUS_ADDRESS"] = keyring.bus_address();
    for (const auto& [name, value] : c.variables) {
      launch.env[name] = value;
    }
    if (!c.dotenv.empty()) {
      write_dotenv(launch.work_dir / ".env", c.dotenv);
    }
    const PipedRun run = run_piped(launch, "", c.arguments, /*errors_apart=*/true);
    std::string want = c.want_errors;
    if (const auto at = want.find("{dir}"); at != std::string::npos) {
      want.replace(at, 5, launch.work_dir.path().string());
    }
    EXPECT_EQ(run.exit_code, 1) << c.name;
    EXPECT_EQ(run.errors, want) << c.name;
    EXPECT_EQ(run.output, "") << c.name;
    EXPECT_TRUE(service.requests().empty()) << c.name;
  }
}

// A stored password that is not UTF-8, or longer than a typed line may be,
// is not sent; 'plivex login' stores one that is.
TEST(UnreadableCredentialsFlow, AStoredPasswordThatCannotBeSentIsNamed) {
  struct Case {
    std::string stored;
    std::string want_errors;
  };
  const Case cases[] = {
      {k_latin1_password,
       "plivex: the password stored in the keyring is not UTF-8 text: 'plivex login' replaces "
       "it\n"},
      {std::string(4097, 'p'),
       "plivex: the password stored in the keyring is longer than 4096 bytes, the most a typed "
       "one may be: 'plivex login' replaces it\n"},
  };
  for (const Case& c : cases) {
    PrivateKeyring keyring;
    FakeServiceProcess service;
    PlivexLaunch launch(service, "demo@plivex.example", std::nullopt);
    launch.env["DBUS_SESSION_BUS_ADDRESS"] = keyring.bus_address();
    ASSERT_EQ(keyring
                  .secret_tool({"store", "--label=other tool", "xdg:schema", "com.plivex.Password",
                                "origin", service.base_url(), "email", "demo@plivex.example"},
                               c.stored)
                  .exit_code,
              0);
    const PipedRun run = run_piped(launch, "", {"profile"}, /*errors_apart=*/true);
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_EQ(run.errors, c.want_errors);
    EXPECT_TRUE(service.requests().empty());
  }
}

// The dialogue says it in its own lines, and a line typed on a pipe is
// judged as a variable is.
TEST(UnreadableCredentialsFlow, TheDialogueSaysWhyAndSendsNothing) {
  FakeServiceProcess service;
  PlivexLaunch launch(service, "demo@plivex.example", k_latin1_password);
  auto plivex = launch.start();
  Flow flow(*plivex);
  ASSERT_TRUE(flow.expect("CRITICAL FAILURE: UNREADABLE CREDENTIALS.")) << plivex->screen();
  ASSERT_TRUE(flow.expect("The password in PLIVEX_PASSWORD is not UTF-8 text.")) << plivex->screen();
  EXPECT_EQ(plivex->wait_exit(k_flow_wait), 1);

  launch.env.erase("PLIVEX_PASSWORD");
  const PipedRun typed = run_piped(launch, k_latin1_password + "\n");
  EXPECT_EQ(typed.exit_code, 1);
  EXPECT_NE(typed.output.find("The password typed is not UTF-8 text."), std::string::npos)
      << typed.output;
  EXPECT_TRUE(service.requests().empty());
}

// On a terminal the byte is refused as it is typed: the bell rings, the
// Enter after it still ends the line, and the password signs in.
TEST(UnreadableCredentialsFlow, AtAPromptTheByteIsRefusedWithTheBell) {
  FakeServiceProcess service;
  PlivexLaunch launch(service, "demo@plivex.example", std::nullopt);
  auto plivex = launch.start();
  Flow flow(*plivex);
  ASSERT_TRUE(flow.expect("ENTER ACCESS KEY:")) << plivex->screen();
  flow.type("de\xe9mo\xe9\r");
  ASSERT_TRUE(flow.expect("AUTHENTICATION SUCCESSFUL.")) << plivex->screen();
  EXPECT_NE(plivex->raw_output().find('\a'), std::string::npos);
  ASSERT_TRUE(flow.expect("SELECT ACTION:")) << plivex->screen();
  flow.pick(k_menu_leave);
  EXPECT_EQ(plivex->wait_exit(k_flow_wait), 0);
}

}  // namespace
}  // namespace plivex::testing

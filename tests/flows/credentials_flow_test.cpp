// SPDX-License-Identifier: MIT
// Where the credentials come from: the environment, the prompts, a .env file
// further up, and what cancelling or leaving them empty does.
#include <gtest/gtest.h>

#include "flows/flow_steps.hpp"

namespace plivex::testing::credentials_flow_test {
namespace {

// Starts the program on a terminal against a fake service and checks which prompts appear and
// which credentials reach the sign-in request. Two parameterized suites share the expected e-mail
// and password. The first drives the prompts from a table of environment values and typed answers,
// in both themes; the second places a .env file above the working folder and expects no prompt.
// Both wait on the live screen first and then examine the whole output and the requests the
// service recorded.
constexpr const char* k_email = "demo@plivex.example";
constexpr const char* k_password = "demo";

// What the user types at a prompt; nullopt when the prompt must not show.
using Typed = std::optional<std::string>;

// Ctrl-C goes out alone because it ends the prompt by itself; other text gets Enter appended, so
// "demo" is sent as "demo" plus Enter and an empty answer as Enter alone.
std::string typed_keys(const std::string& typed) {
  return typed == std::string(keys::ctrl_c) ? typed : typed + std::string(keys::enter);
}

// For both the variables and the typed answers, no value differs from an empty one: an empty
// variable is set but blank, and an empty answer means the prompt must appear and is left blank.
struct SignInCase {
  const char* name;
  bool retro;
  std::optional<std::string> email_env;
  std::optional<std::string> password_env;
  Typed email_typed;
  Typed password_typed;
  // When false, the run must still exit with 0, having sent the service nothing.
  bool signs_in;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const SignInCase& c, std::ostream* os) { *os << c.name; }

class SignInSources : public ::testing::TestWithParam<SignInCase> {};

TEST_P(SignInSources, AskOnlyForWhatIsMissing) {
  const SignInCase& c = GetParam();
  FakeServiceProcess service;
  PlivexLaunch launch(service, c.email_env, c.password_env);
  choose_theme(launch, c.retro);
  auto plivex = launch.start();
  Flow flow(*plivex);
  const auto email_prompt = themed(c.retro, "ENTER IDENTIFIER (EMAIL):", "Email:");
  const auto password_prompt = themed(c.retro, "ENTER ACCESS KEY:", "Password:");

  ASSERT_TRUE(flow.expect(themed(c.retro, "WELCOME TO PLIVEX-OS v1.0.0", "Welcome to Plivex CLI")))
      << plivex->screen();
  // Tests whether an answer exists, not whether it has text, so an empty answer still waits for
  // its prompt. The e-mail comes before the password, the order in which the program asks.
  if (c.email_typed) {
    ASSERT_TRUE(flow.expect(email_prompt)) << plivex->screen();
    flow.type(typed_keys(*c.email_typed));
  }
  if (c.password_typed) {
    ASSERT_TRUE(flow.expect(password_prompt)) << plivex->screen();
    flow.type(typed_keys(*c.password_typed));
  }
  if (c.signs_in) {
    ASSERT_TRUE(flow.expect(themed(c.retro, "AUTHENTICATION SUCCESSFUL.", "Login successful!")))
        << plivex->screen();
    ASSERT_TRUE(flow.expect(themed(c.retro, "SELECT ACTION:", "What would you like to do?")));
    // A successful sign-in ends at the menu, so the program has to be told to leave before its
    // exit can be awaited.
    flow.pick(k_menu_leave);
    ASSERT_TRUE(flow.expect(themed(c.retro, "SYSTEM SHUTDOWN...", "Exiting...")));
  }
  EXPECT_EQ(plivex->wait_exit(k_flow_wait), 0);

  // Taken after the exit, so the absence checks below cover everything the run printed and not
  // just the last screen.
  const std::string shown = without_escapes(plivex->raw_output());
  if (!c.email_typed) {
    EXPECT_EQ(shown.find(email_prompt), std::string::npos);
  }
  if (!c.password_typed) {
    EXPECT_EQ(shown.find(password_prompt), std::string::npos);
  }
  if (!c.email_typed && !c.password_typed) {
    // The spinner follows the header's closing separator directly.
    const std::string welcome(
        themed(c.retro, "WELCOME TO PLIVEX-OS v1.0.0", "Welcome to Plivex CLI"));
    const auto after_header = shown.find(welcome) + welcome.size();
    const auto spinner = shown.find(themed(c.retro, "AUTHENTICATING...", "Logging in..."));
    ASSERT_NE(spinner, std::string::npos);
    std::string between = shown.substr(after_header, spinner - after_header);
    // Dropping dashes and spaces removes the separator, so a single spinner frame must remain; any
    // other text printed in between fails the comparison. Both characters are ASCII, so the
    // frame's UTF-8 bytes stay whole.
    std::erase_if(between, [](char ch) { return ch == '-' || ch == ' '; });
    EXPECT_EQ(between, "⠋");
  }
  const auto sign_ins = requests_to(service, "/login/application");
  if (c.signs_in) {
    ASSERT_EQ(sign_ins.size(), 1u);
    // The recorded body is a string that itself holds JSON, hence the second parse.
    const auto body = nlohmann::json::parse(sign_ins[0]["body"].get<std::string>());
    EXPECT_EQ(body["Email"], k_email);
    EXPECT_EQ(body["Password"], k_password);
  } else {
    // A silent end: no request, no failure line, nothing after the prompts.
    EXPECT_TRUE(service.requests().empty());
    EXPECT_EQ(shown.find("CRITICAL FAILURE"), std::string::npos);
    EXPECT_EQ(shown.find(themed(c.retro, "AUTHENTICATING...", "Logging in...")), std::string::npos);
  }
  EXPECT_EQ(terminal_left_dirty(*plivex), "");
}

// An empty pair of braces means no value: unset for a variable, not asked for an answer.
// EmptyPassword passes "" instead, so its prompt is expected and gets Enter alone. Cancelling the
// e-mail does not skip the password prompt, yet a valid password typed there must not lead to a
// request.
INSTANTIATE_TEST_SUITE_P(
    Flows, SignInSources,
    ::testing::Values(
        SignInCase{"BothVariables", true, k_email, k_password, {}, {}, true},
        SignInCase{"BothVariablesNormal", false, k_email, k_password, {}, {}, true},
        SignInCase{"BothPromptsNormal", false, {}, {}, k_email, k_password, true},
        SignInCase{"OnlyPasswordSet", true, {}, k_password, k_email, {}, true},
        SignInCase{"EmptyEmailVariableCountsAsAbsent", false, "", k_password, k_email, {}, true},
        SignInCase{"EmailCancelledStillAsksPassword",
                   true,
                   {},
                   {},
                   std::string(keys::ctrl_c),
                   k_password,
                   false},
        SignInCase{
            "EmailCancelledNormal", false, {}, {}, std::string(keys::ctrl_c), k_password, false},
        SignInCase{"EmptyPassword", true, {}, {}, k_email, "", false},
        SignInCase{"PasswordCancelled", false, k_email, {}, {}, std::string(keys::ctrl_c), false}),
    [](const auto& info) { return info.param.name; });

// There is no field for an e-mail variable: the test never sets one, so the e-mail has to come
// from the file.
struct DotenvCase {
  const char* name;
  std::string dotenv;
  std::optional<std::string> password_env;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const DotenvCase& c, std::ostream* os) { *os << c.name; }

class DotenvInParent : public ::testing::TestWithParam<DotenvCase> {};

TEST_P(DotenvInParent, SuppliesWhatTheEnvironmentLacks) {
  const DotenvCase& c = GetParam();
  FakeServiceProcess service;
  PlivexLaunch launch(service, std::nullopt, c.password_env);
  const auto plivex = sign_in_below_dotenv(launch, c.dotenv);

  // The prompts are searched for in their retro wording only, so these two checks prove something
  // only while the run uses that theme.
  const std::string shown = without_escapes(plivex->raw_output());
  EXPECT_EQ(shown.find("ENTER IDENTIFIER (EMAIL):"), std::string::npos);
  EXPECT_EQ(shown.find("ENTER ACCESS KEY:"), std::string::npos);
  const auto sign_ins = requests_to(service, "/login/application");
  ASSERT_EQ(sign_ins.size(), 1u);
  const auto body = nlohmann::json::parse(sign_ins[0]["body"].get<std::string>());
  EXPECT_EQ(body["Email"], k_email);
  EXPECT_EQ(body["Password"], k_password);
}

// The first file has a comment, an export prefix and a quoted value, and the password must arrive
// as demo without its quotes. In the second the file says wrong and the environment demo, so the
// request body shows which one won.
INSTANTIATE_TEST_SUITE_P(
    Flows, DotenvInParent,
    ::testing::Values(DotenvCase{"BothFromTheFile",
                                 "# credentials\nexport PLIVEX_EMAIL=demo@plivex.example\n"
                                 "PLIVEX_PASSWORD=\"demo\"\n",
                                 std::nullopt},
                      DotenvCase{"EnvironmentWinsOverTheFile",
                                 "PLIVEX_EMAIL=demo@plivex.example\nPLIVEX_PASSWORD=wrong\n",
                                 k_password}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace plivex::testing::credentials_flow_test

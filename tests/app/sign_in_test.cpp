// SPDX-License-Identifier: MIT
#include "app/command_messages.hpp"
#include "app/sign_in.hpp"

#include <functional>
#include <sstream>

#include <gtest/gtest.h>

#include "app/environment.hpp"
#include "app/menu.hpp"
#include "app/shell.hpp"
#include "app/show_profile.hpp"
#include "service/plivex_client.hpp"
#include "support/shell_on.hpp"
#include "support/fake_keyring.hpp"
#include "service/recording_transport.hpp"
#include "support/scripted_prompter.hpp"
#include "support/temp_dir.hpp"

namespace plivex::app {
namespace {

using plivex::testing::FakeKeyring;
using plivex::testing::read_file;
using plivex::testing::ScriptedPrompter;
using plivex::testing::TempDir;

// Runs the sign-in screen and the menu against fakes and checks what the user sees, what is asked
// and what is sent. Flow ties the parts together: run builds a Shell, calls sign_in with the
// variables, the keyring and the client, and goes on to the menu only after a successful sign-in.
// Requests end in the recording transport, whose respond function plays the service and is
// replaced by tests that need a refusal or silence. Answers, keyring entries and respond must be
// in place before run.
constexpr const char* k_profile =
    R"({"UserId": 7, "FirstName": "Åse", "SessionToken": "tok-secret-123", "Token": "",)"
    R"( "Company": {"Name": "Bäckerei"}})";

// The client is declared after the transport it is built on, so the transport is made first and
// destroyed last.
struct Flow {
  TempDir dir;
  std::ostringstream out;
  ScriptedPrompter prompts;
  FakeKeyring keyring;
  testing::RecordingTransport transport;
  service::PlivexClient client{transport, std::string(testing::k_test_base)};

  // By default a request gets status 200 and the profile, so the first address tried signs the
  // user in.
  Flow() {
    transport.respond = [](const service::HttpRequest&) -> service::TransportResult {
      return service::HttpResponse{200, k_profile};
    };
  }

  // Returns what out holds so far, which is the output of this run alone as long as run is called
  // once on a Flow. When the queued answers have run out, the menu's prompt counts as cancelled
  // and the menu ends by itself.
  std::string run(std::map<std::string, std::string> variables, const char* theme = "fallout") {
    ui::ConsoleOptions options;
    options.out = &out;
    Shell shell =
        plivex::testing::shell_on(nlohmann::ordered_json{{"theme", theme}}, options, prompts,
                                  [] { return calendar::LocalDateTime{}; }, dir / "config.json");
    // The sign-in screen, then the menu once signed in, as start-up runs them.
    if (sign_in(Environment::from_map(std::move(variables)), keyring, shell, client) ==
        LoginResult::signed_in) {
      menu(client, shell);
    }
    return out.str();
  }
};

TEST(SignIn, CredentialsFromTheEnvironmentAskNothing) {
  Flow flow;
  // The blanks round the address are there to show that it is sent as it stands, untrimmed.
  const std::string out = flow.run({{"PLIVEX_EMAIL", " a@b.c "}, {"PLIVEX_PASSWORD", "pw"}});
  EXPECT_EQ(flow.prompts.asked, std::vector<std::string>{"select:SELECT ACTION:"});
  ASSERT_EQ(flow.transport.requests.size(), 1u);
  EXPECT_EQ(nlohmann::ordered_json::parse(flow.transport.requests[0].body)["Email"], " a@b.c ");
  EXPECT_NE(out.find("AUTHENTICATION SUCCESSFUL."), std::string::npos);
  EXPECT_NE(out.find("SYSTEM SHUTDOWN..."), std::string::npos);  // menu cancelled
  EXPECT_EQ(out.find("tok-secret-123"), std::string::npos);
}

TEST(SignIn, PromptsForWhatTheEnvironmentLacks) {
  struct Case {
    std::map<std::string, std::string> variables;
    std::vector<std::optional<std::string>> answers;
    std::vector<std::string> want_asked;
    // 0 means that sign-in stopped before the service was asked, 1 that the first address gave a
    // token.
    std::size_t want_requests;
  };
  // An empty variable counts as lacking, so the first case asks for the address although
  // PLIVEX_EMAIL is set. An empty password, like a cancelled prompt, ends the sign-in before a
  // request is sent.
  const Case cases[] = {
      {{{"PLIVEX_EMAIL", ""}, {"PLIVEX_PASSWORD", "pw"}},
       {"a@b.c"},
       {"text:ENTER IDENTIFIER (EMAIL):|", "select:SELECT ACTION:"},
       1},
      {{},
       {"a@b.c", "pw"},
       {"text:ENTER IDENTIFIER (EMAIL):|", "password:ENTER ACCESS KEY:", "select:SELECT ACTION:"},
       1},
      // A cancelled e-mail prompt still asks for the password, then ends silently.
      {{},
       {std::nullopt, "pw"},
       {"text:ENTER IDENTIFIER (EMAIL):|", "password:ENTER ACCESS KEY:"},
       0},
      {{{"PLIVEX_EMAIL", "a@b.c"}}, {""}, {"password:ENTER ACCESS KEY:"}, 0},
  };
  for (const Case& c : cases) {
    Flow flow;
    for (const auto& answer : c.answers) {
      flow.prompts.add(answer);
    }
    const std::string out = flow.run(c.variables);
    EXPECT_EQ(flow.prompts.asked, c.want_asked);
    EXPECT_EQ(flow.transport.requests.size(), c.want_requests);
    // A sign-in given up by the user is neither a failure nor a success, so neither text may
    // appear.
    if (c.want_requests == 0) {
      EXPECT_EQ(out.find("CRITICAL"), std::string::npos);
      EXPECT_EQ(out.find("SUCCESSFUL"), std::string::npos);
    }
  }
}

TEST(SignIn, AFailedSignInPrintsOneLineAndEnds) {
  for (const char* theme : {"fallout", "normal"}) {
    Flow flow;
    flow.transport.respond = [](const service::HttpRequest&) -> service::TransportResult {
      return service::HttpResponse{401, "{}"};
    };
    const std::string out = flow.run({{"PLIVEX_EMAIL", "a@b.c"}, {"PLIVEX_PASSWORD", "pw"}}, theme);
    EXPECT_NE(out.find("CRITICAL FAILURE: INVALID CREDENTIALS.\n"), std::string::npos);
    EXPECT_EQ(flow.prompts.asked.size(), 0u) << "no menu after a failure";
    // A 401 does not stop the search: the three sign-in addresses are tried in turn.
    EXPECT_EQ(flow.transport.requests.size(), 3u);
  }
}

// The dialogue's dim line under the failure, and the command line's clause.
TEST(SignIn, SaysWhyWhenTheServiceNeverJudgedTheCredentials) {
  struct Case {
    const char* name;
    std::vector<service::TransportResult> answers;  // the three paths in turn
    const char* want_reason;                        // the dim line, or nothing
    const char* want_clause;
  };
  const service::TransportError untrusted(service::TransportFailure::tls,
                                          "SSL certificate problem: self-signed certificate");
  const service::TransportError refused(service::TransportFailure::connection,
                                        "Failed to connect to plivex.test port 443");
  const service::HttpResponse unavailable{503, "busy"};
  const service::HttpResponse not_found{404, ""};
  // Where no address answered, the text of a later failure is quoted, not the certificate error of
  // the first. One 401, or JSON without a token, is a judgement on the credentials, so no reason
  // is given even beside connection failures. The clause is the dim line's sentence with a small
  // first letter and no full stop.
  const Case cases[] = {
      {"no path answered", {untrusted, refused, refused},
       "No answer from https://plivex.test: Failed to connect to plivex.test port 443\n",
       "no answer from https://plivex.test: Failed to connect to plivex.test port 443"},
      {"one path refused the credentials", {untrusted, service::HttpResponse{401, "{}"}, refused},
       nullptr, "invalid credentials"},
      {"every path answered without a token",
       {service::HttpResponse{404, ""}, service::HttpResponse{200, "[]"},
        service::HttpResponse{200, "{}"}},
       nullptr, "invalid credentials"},
      {"503 at every path", {unavailable, unavailable, unavailable},
       "The service answered HTTP 503 at every sign-in address.\n",
       "the service answered HTTP 503 at every sign-in address"},
      {"not JSON, then 404s",
       {service::HttpResponse{200, "<html>down</html>"}, not_found, not_found},
       "The service answered with a body that is not JSON at /login/application, and answered "
       "HTTP 404 at /Login and /login.\n",
       "the service answered with a body that is not JSON at /login/application, and answered "
       "HTTP 404 at /Login and /login"},
  };
  for (const Case& c : cases) {
    for (const char* theme : {"fallout", "normal"}) {
      Flow flow;
      std::size_t next = 0;
      // at throws on a fourth request instead of reading past the three answers. next starts at 0
      // for each Flow, so both themes meet the same sequence.
      flow.transport.respond = [&](const service::HttpRequest&) { return c.answers.at(next++); };
      const std::string out =
          flow.run({{"PLIVEX_EMAIL", "a@b.c"}, {"PLIVEX_PASSWORD", "pw-secret"}}, theme);
      const std::string failure = "CRITICAL FAILURE: INVALID CREDENTIALS.\n";
      const auto at = out.find(failure);
      ASSERT_NE(at, std::string::npos) << c.name;
      // Compares the whole rest of the output, so the reason must be the last thing printed and,
      // where want_reason is null, nothing may follow the failure line.
      EXPECT_EQ(out.substr(at + failure.size()), c.want_reason ? c.want_reason : "") << c.name;
      EXPECT_EQ(sign_in_failure(flow.client), std::string("sign-in failed: ") + c.want_clause)
          << c.name;
      EXPECT_EQ(out.find("pw-secret"), std::string::npos);
    }
  }
}

TEST(SignIn, ARefusedStoredPasswordSaysThatPlivexLoginReplacesIt) {
  struct Case {
    const char* name;
    std::map<std::string, std::string> variables;
    std::vector<std::optional<std::string>> answers;
    service::TransportResult answer;  // at every sign-in path
    bool want_line;
  };
  const service::TransportError refused(service::TransportFailure::connection,
                                        "Failed to connect to plivex.test port 443");
  // PLIVEX_PASSWORD goes before the stored password while the address still comes from the
  // keyring, so a refusal there says nothing about the stored one. Without an answer from the
  // service, advice to replace the password would mislead.
  const Case cases[] = {
      {"the stored password refused", {}, {}, service::HttpResponse{401, "{}"}, true},
      {"no answer: the stored password was never judged", {}, {}, refused, false},
      {"a password from the environment", {{"PLIVEX_PASSWORD", "old"}}, {},
       service::HttpResponse{401, "{}"}, false},
  };
  for (const Case& c : cases) {
    for (const char* theme : {"fallout", "normal"}) {
      Flow flow;
      // Entries are kept by the service's address: the default account under it, and the password
      // under the pair of address and account. With both found, no prompt is needed.
      flow.keyring.default_accounts["https://plivex.test"] = "a@b.c";
      flow.keyring.passwords[{"https://plivex.test", "a@b.c"}] = "stored-secret";
      flow.transport.respond = [&](const service::HttpRequest&) { return c.answer; };
      const std::string out = flow.run(c.variables, theme);
      const std::string line =
          std::string(theme) == "fallout"
              ? "THE PASSWORD STORED IN THE KEYRING WAS USED: 'plivex login' REPLACES IT.\n"
              : "The password stored in the keyring was used: 'plivex login' replaces it.\n";
      EXPECT_EQ(out.find(line) != std::string::npos, c.want_line) << c.name << out;
      EXPECT_NE(out.find("CRITICAL FAILURE: INVALID CREDENTIALS.\n"), std::string::npos);
      EXPECT_TRUE(flow.prompts.asked.empty()) << c.name;
      EXPECT_EQ(out.find("stored-secret"), std::string::npos);
    }
  }
}

TEST(SignIn, TheNormalThemeHasNoBannerAndItsOwnTexts) {
  Flow flow;
  flow.prompts.add("a@b.c");
  flow.prompts.add("pw");
  const std::string out = flow.run({}, "normal");
  // rfind from position 0 can match only there, so this asks whether the output starts with the
  // text; a banner before it would fail the test.
  EXPECT_EQ(out.rfind("Plivex CLI Official Interface\n", 0), 0u) << out;
  EXPECT_NE(out.find("Login successful!"), std::string::npos);
  EXPECT_NE(out.find("Exiting..."), std::string::npos);
  EXPECT_EQ(flow.prompts.asked, (std::vector<std::string>{"text:Email:|", "password:Password:",
                                                          "select:What would you like to do?"}));
}

TEST(SignIn, TheRetroHeaderStartsWithTheBannerPanel) {
  Flow flow;
  // With no credentials and no answers the run ends at sign-in, which is enough here because the
  // header is printed even so.
  const std::string out = flow.run({});
  EXPECT_EQ(out.rfind("╭", 0), 0u) << out;
  const auto header = out.find(
      "ROBCO INDUSTRIES (TM) TERMLINK PROTOCOL\n"
      "-------------------------------------------\n"
      "WELCOME TO PLIVEX-OS v1.0.0\n"
      "-------------------------------------------\n\n");
  EXPECT_NE(header, std::string::npos) << out;
  EXPECT_NE(out.find("|_|      |______| |_____|"), std::string::npos);
}

TEST(Menu, TheProfileMasksTokenMembersAtAnyDepthAndInAnyCase) {
  const auto profile = nlohmann::ordered_json::parse(R"({
    "SessionToken": "a", "sessiontoken": "b", "SECURITYTOKEN": "c", "Token": "",
    "User": {"Name": "Åse", "Token": "d", "TokenExpiry": "2026-12-31"},
    "Devices": [{"PushToken": "e", "Id": 1}, "Token"],
    "Count": 2
  })");
  // TokenExpiry and the array element "Token" keep their values: the one only begins with the
  // word, the other is not a member name. An empty token is masked as well, so the mask does not
  // tell whether there was one.
  const auto want = nlohmann::ordered_json::parse(R"({
    "SessionToken": "********", "sessiontoken": "********", "SECURITYTOKEN": "********",
    "Token": "********",
    "User": {"Name": "Åse", "Token": "********", "TokenExpiry": "2026-12-31"},
    "Devices": [{"PushToken": "********", "Id": 1}, "Token"],
    "Count": 2
  })");
  EXPECT_EQ(masked_profile(profile), want);
  EXPECT_EQ(masked_profile(nlohmann::ordered_json()), nlohmann::ordered_json());
}

TEST(Menu, ProfileIsShownWithTokensMaskedAndThemeSwitchesPersist) {
  Flow flow;
  // Five answers for five prompts: the theme goes from fallout to normal, back, and to normal
  // again, and the last answer leaves the menu there.
  for (const char* answer : {"Show profile info", "Switch UI Theme", "Switch UI Theme",
                             "Switch UI Theme", "Logout and Exit"}) {
    flow.prompts.add(answer);
  }
  const std::string out = flow.run({{"PLIVEX_EMAIL", "a@b.c"}, {"PLIVEX_PASSWORD", "pw"}});
  // The token from k_profile must be absent from the whole output, not only from the profile
  // shown.
  EXPECT_EQ(out.find("tok-secret-123"), std::string::npos);
  EXPECT_NE(out.find("\"SessionToken\": \"********\""), std::string::npos) << out;
  EXPECT_NE(out.find("\"Token\": \"********\""), std::string::npos);
  EXPECT_NE(out.find("\"FirstName\": \"Åse\""), std::string::npos);
  EXPECT_NE(out.find("UI THEME SET TO: NORMAL\n"), std::string::npos);
  EXPECT_NE(out.find("UI THEME SET TO: FALLOUT\n"), std::string::npos);
  EXPECT_NE(out.rfind("Exiting..."), std::string::npos);  // left in the normal theme
  EXPECT_EQ(read_file(flow.dir / "config.json"), R"({"theme": "normal"})");
  // The wording of a prompt tells which theme was in force when it was asked: the switch chosen at
  // the second prompt shows at the third.
  EXPECT_EQ(
      flow.prompts.asked,
      (std::vector<std::string>{
          "select:SELECT ACTION:", "select:SELECT ACTION:", "select:What would you like to do?",
          "select:SELECT ACTION:", "select:What would you like to do?"}));
  EXPECT_EQ(flow.prompts.choices_shown[0], menu_choices());
  EXPECT_EQ(menu_choices(), (std::vector<std::string>{
                                "Calculate actual work days", "Export hours worked",
                                "Hours per week and month", "Show profile info", "Switch UI Theme",
                                "Logout and Exit"}));
}

}  // namespace
}  // namespace plivex::app

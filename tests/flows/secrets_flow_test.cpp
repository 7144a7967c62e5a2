// SPDX-License-Identifier: MIT
// The password and the session token go to the service in the requests that
// need them and nowhere else: not to the terminal, the configuration file,
// the exports, or any other request.
#include <gtest/gtest.h>

#include "flows/flow_steps.hpp"

namespace plivex::testing::secrets_flow_test {
namespace {

// Drives one full session with a distinctive password and token, then searches everything it left
// behind for them. The session signs in by hand, makes a report, exports in three formats, shows
// the profile and switches the theme, so that many kinds of output exist. After the exit, the
// terminal bytes, the files in the working directory and the requests recorded by the service are
// checked in turn. Short parts of the secrets are searched for, while exact values are compared
// where a request has to carry them.
constexpr std::string_view k_password = "Pw-7e1f-UNIQUE";
// The last three characters have a meaning of their own in a query string, so the retry shows
// whether they are encoded.
constexpr std::string_view k_token = "Tk-9c3a-UNIQUE+/=";
// Distinctive parts, found also when the whole is encoded.
constexpr std::string_view k_password_part = "7e1f";
constexpr std::string_view k_token_part = "9c3a";

bool holds(std::string_view bytes, std::string_view part) {
  return bytes.find(part) != std::string_view::npos;
}

TEST(SecretsFlow, PasswordAndTokenStayWhereTheyBelong) {
  nlohmann::json scenario = records_scenario(nlohmann::json::array({
      {{"Date", "2025-03-04T09:00:00"}, {"ActualShiftHours", 8}, {"ActualShiftText", "shift"}},
  }));
  scenario["accounts"] = {{{"email", "secret@plivex.example"}, {"password", k_password}}};
  scenario["login"] = {{"token", k_token}};
  // The token form the service refuses, so the query retry carries it too.
  scenario["routes"] = {{"past", {{"reject_header_form", true}}}};
  FakeServiceProcess service(scenario);
  // No credentials in the environment, so the password has to be typed at the prompt, where an
  // echo would show.
  PlivexLaunch launch(service, std::nullopt, std::nullopt);
  auto plivex = launch.start();
  Flow flow(*plivex);

  ASSERT_TRUE(answer_sign_in(flow, "secret@plivex.example", k_password));
  ASSERT_TRUE(flow.expect("SELECT ACTION:")) << plivex->screen();
  flow.pick(k_menu_calculate);
  enter_custom_range(flow, true, "2025-03-01", "2025-03-10");
  ASSERT_TRUE(flow.expect("TOTAL HOURS: 8.00")) << plivex->screen();
  // Each round takes the default file name, and the file count below relies on the three names
  // being different.
  for (int format = 0; format < 3; ++format) {
    ASSERT_TRUE(flow.expect("SELECT ACTION:"));
    flow.pick(k_menu_export);
    enter_custom_range(flow, true, "2025-03-01", "2025-03-10");
    ASSERT_TRUE(flow.expect("SELECT EXPORT FORMAT:"));
    flow.pick(format);
    ASSERT_TRUE(flow.expect("ENTER FILENAME:"));
    flow.type(keys::enter);
    ASSERT_TRUE(flow.expect("DATA EXPORTED SUCCESSFULLY TO:")) << plivex->screen();
  }
  ASSERT_TRUE(flow.expect("SELECT ACTION:"));
  flow.pick(k_menu_profile);
  ASSERT_TRUE(flow.expect("\"SessionToken\"")) << plivex->screen();
  ASSERT_TRUE(flow.expect("SELECT ACTION:"));
  // Saving the theme is what puts config.json among the files searched below. The next menu prompt
  // already has the normal theme's wording.
  flow.pick(k_menu_switch_theme);
  ASSERT_TRUE(flow.expect("What would you like to do?"));
  flow.pick(k_menu_leave);
  EXPECT_EQ(plivex->wait_exit(k_flow_wait), 0);

  const std::string& terminal = plivex->raw_output();
  EXPECT_FALSE(holds(terminal, k_password_part));
  EXPECT_FALSE(holds(terminal, k_token_part));
  const auto files = file_names(launch.work_dir.path());
  EXPECT_EQ(files.size(), 4u);  // three exports and config.json
  for (const auto& name : files) {
    const std::string content = read_file(launch.work_dir / name);
    EXPECT_FALSE(holds(content, k_password_part)) << name;
    EXPECT_FALSE(holds(content, k_token_part)) << name;
  }

  bool token_sent = false;
  bool retry_sent = false;
  for (const auto& request : service.requests()) {
    const std::string path = request["path"];
    const std::string whole = request.dump();
    if (path == "/login/application") {
      // The recorded body is a string that itself holds JSON, so it is parsed again before its
      // fields can be compared.
      const auto body = nlohmann::json::parse(request["body"].get<std::string>());
      EXPECT_EQ(body["Password"], k_password);
      EXPECT_EQ(body["Key"], k_password);
      EXPECT_FALSE(holds(request["headers"].dump(), k_password_part));
      // The token is the answer to this request, so it cannot be part of it yet.
      EXPECT_FALSE(holds(whole, k_token_part));
      continue;
    }
    SCOPED_TRACE(path);
    EXPECT_FALSE(holds(whole, k_password_part));
    EXPECT_FALSE(holds(path, k_token_part));
    EXPECT_EQ(request["body"], "");
    const auto& headers = request["headers"];
    // An empty query marks the first form, with the token in two headers; otherwise it is the
    // retry, with the token in the query and out of the headers. A missing header reads as an
    // empty string and fails the comparison.
    if (request["query"].get<std::string>().empty()) {
      EXPECT_EQ(headers.value("x-plivex-token", ""), k_token);
      EXPECT_EQ(headers.value("securitytoken", ""), k_token);
      token_sent = true;
    } else {
      // Percent-encoded, + becomes %2B, / becomes %2F and = becomes %3D; a bare + could be read as
      // a blank.
      EXPECT_EQ(request["query"], "securitytoken=Tk-9c3a-UNIQUE%2B%2F%3D");
      EXPECT_FALSE(holds(headers.dump(), k_token_part));
      retry_sent = true;
    }
  }
  // Without these two, the loop would also pass if one of the forms had not been sent at all.
  EXPECT_TRUE(token_sent);
  EXPECT_TRUE(retry_sent);
}

}  // namespace
}  // namespace plivex::testing::secrets_flow_test

// SPDX-License-Identifier: MIT
#include "app/menu.hpp"

#include <gtest/gtest.h>

#include "app/show_profile.hpp"
#include "dialogue_flow.hpp"

namespace plivex::app {
namespace {

using plivex::testing::read_file;

// Checks that tokens in a profile are masked, first on a literal JSON tree and then through a
// whole scripted dialogue. The second test queues its menu answers in a Flow and only then calls
// run, passing the credentials as variables so that the answers are left for the menu. What
// happened is read back from the printed text, the recorded prompts and the config file left in
// the Flow's directory.
TEST(Menu, TheProfileMasksTokenMembersAtAnyDepthAndInAnyCase) {
  const auto profile = nlohmann::ordered_json::parse(R"({
    "SessionToken": "a", "sessiontoken": "b", "SECURITYTOKEN": "c", "Token": "",
    "User": {"Name": "Åse", "Token": "d", "TokenExpiry": "2026-12-31"},
    "Devices": [{"PushToken": "e", "Id": 1}, "Token"],
    "Count": 2
  })");
  // TokenExpiry keeps its date because the word only begins its name, and the bare string "Token"
  // in Devices stays because it is an element, not a member name.
  const auto want = nlohmann::ordered_json::parse(R"({
    "SessionToken": "********", "sessiontoken": "********", "SECURITYTOKEN": "********",
    "Token": "********",
    "User": {"Name": "Åse", "Token": "********", "TokenExpiry": "2026-12-31"},
    "Devices": [{"PushToken": "********", "Id": 1}, "Token"],
    "Count": 2
  })");
  EXPECT_EQ(masked_profile(profile), want);
  // A default-constructed value is JSON null: it has no members to mask and comes back as it was.
  EXPECT_EQ(masked_profile(nlohmann::ordered_json()), nlohmann::ordered_json());
}

TEST(Menu, ProfileIsShownWithTokensMaskedAndThemeSwitchesPersist) {
  Flow flow;
  // From the retro theme the three switches give normal, fallout and normal again, so the last
  // prompt and the saved file both belong to the normal theme.
  for (const char* answer : {"Show profile info", "Switch UI Theme", "Switch UI Theme",
                             "Switch UI Theme", "Logout and Exit"}) {
    flow.prompts.add(answer);
  }
  const std::string out = flow.run({{"PLIVEX_EMAIL", "a@b.c"}, {"PLIVEX_PASSWORD", "pw"}});
  EXPECT_EQ(out.find("tok-secret-123"), std::string::npos);
  EXPECT_NE(out.find("\"SessionToken\": \"********\""), std::string::npos) << out;
  EXPECT_NE(out.find("\"Token\": \"********\""), std::string::npos);
  EXPECT_NE(out.find("\"FirstName\": \"Åse\""), std::string::npos);
  EXPECT_NE(out.find("UI THEME SET TO: NORMAL\n"), std::string::npos);
  EXPECT_NE(out.find("UI THEME SET TO: FALLOUT\n"), std::string::npos);
  EXPECT_NE(out.rfind("Exiting..."), std::string::npos);  // left in the normal theme
  EXPECT_EQ(read_file(flow.dir / "config.json"), R"({"theme": "normal"})");
  EXPECT_EQ(
      flow.prompts.asked,
      (std::vector<std::string>{
          "select:SELECT ACTION:", "select:SELECT ACTION:", "select:What would you like to do?",
          "select:SELECT ACTION:", "select:What would you like to do?"}));
  EXPECT_EQ(flow.prompts.choices_shown[0], menu_choices());
  EXPECT_EQ(menu_choices(),
            (std::vector<std::string>{"Calculate actual work days", "Export hours worked",
                                      "Hours per week and month", "Upcoming shifts",
                                      "Show profile info",
                                      "Switch UI Theme", "Logout and Exit"}));
}

}  // namespace
}  // namespace plivex::app

// SPDX-License-Identifier: MIT
#include "app/credentials.hpp"

#include <sstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/environment.hpp"
#include "app/shell.hpp"
#include "support/shell_on.hpp"
#include "support/fake_keyring.hpp"
#include "support/scripted_prompter.hpp"
#include "support/temp_dir.hpp"

namespace plivex::app::credentials_test {
namespace {

using plivex::testing::FakeKeyring;
using plivex::testing::ScriptedPrompter;

// Runs Credentials against a table of environments, keyring contents and scripted answers. Each
// case builds a fresh keyring, prompter and shell, calls ask_missing once and then reads the
// e-mail, the password and whether that password is the stored one. The recorded prompts and
// keyring calls are compared as whole lists, so a needless question or lookup, or one out of
// order, fails the case just as a wrong value does.
constexpr const char* k_origin = "https://plivex.test";

// Each credential from the first source that gives it: the environment
// (with what .env added), the keyring, the prompts.
TEST(Credentials, EachComesFromTheFirstSourceThatGivesIt) {
  struct Case {
    const char* name;
    std::map<std::string, std::string> variables;
    std::optional<std::string> default_account;
    std::map<std::string, std::string> stored;  // e-mail -> password
    bool keyring_unavailable;
    // Replies in the order the prompts come; nullopt stands for a prompt the user cancels.
    std::vector<std::optional<std::string>> answers;
    std::string want_email;
    std::string want_password;
    bool want_stored;
    std::vector<std::string> want_asked;
    std::vector<std::string> want_calls;
  };
  // The text the fake records for a password lookup: the origin and the e-mail joined by a bar. A
  // default account lookup carries the origin alone.
  const std::string pw_for_a = std::string("password:") + k_origin + "|a@b.c";
  const std::string default_call = std::string("default:") + k_origin;
  const Case cases[] = {
      {"the environment alone: the keyring is not asked",
       {{"PLIVEX_EMAIL", "a@b.c"}, {"PLIVEX_PASSWORD", "env"}}, "k@b.c", {{"a@b.c", "kept"}},
       false, {}, "a@b.c", "env", false, {}, {}},
      {"the environment's e-mail, the keyring's password for it",
       {{"PLIVEX_EMAIL", "a@b.c"}}, "k@b.c", {{"a@b.c", "kept"}, {"k@b.c", "other"}}, false, {},
       "a@b.c", "kept", true, {}, {pw_for_a}},
      {"both from the keyring: the default account", {}, "a@b.c", {{"a@b.c", "kept"}}, false, {},
       "a@b.c", "kept", true, {}, {default_call, pw_for_a}},
      {"the environment's password wins over the keyring's",
       {{"PLIVEX_PASSWORD", "env"}}, "a@b.c", {{"a@b.c", "kept"}}, false, {}, "a@b.c", "env",
       false, {}, {default_call}},
      {"an empty variable counts as unset", {{"PLIVEX_EMAIL", ""}, {"PLIVEX_PASSWORD", ""}},
       "a@b.c", {{"a@b.c", "kept"}}, false, {}, "a@b.c", "kept", true, {},
       {default_call, pw_for_a}},
      {"a default account without a password: the password is asked", {}, "a@b.c", {}, false,
       {"typed"}, "a@b.c", "typed", false, {"password:ENTER ACCESS KEY:"},
       {default_call, pw_for_a}},
      {"a typed e-mail with a stored password: nothing more is asked", {}, std::nullopt,
       {{"a@b.c", "kept"}}, false, {"a@b.c"}, "a@b.c", "kept", true,
       {"text:ENTER IDENTIFIER (EMAIL):|"}, {default_call, pw_for_a}},
      {"no keyring: asked as always", {}, "a@b.c", {{"a@b.c", "kept"}}, true, {"a@b.c", "typed"},
       "a@b.c", "typed", false,
       {"text:ENTER IDENTIFIER (EMAIL):|", "password:ENTER ACCESS KEY:"},
       {default_call, pw_for_a}},
      {"a cancelled e-mail prompt still asks the password, not the keyring", {}, std::nullopt,
       {{"a@b.c", "kept"}}, false, {std::nullopt, "typed"}, "", "typed", false,
       {"text:ENTER IDENTIFIER (EMAIL):|", "password:ENTER ACCESS KEY:"}, {default_call}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeKeyring keyring;
    if (c.default_account) {
      keyring.default_accounts[k_origin] = *c.default_account;
    }
    for (const auto& [email, password] : c.stored) {
      keyring.passwords[{k_origin, email}] = password;
    }
    // The passwords stay filled in, so kept would turn up as the result if an unavailable keyring
    // still gave its contents.
    if (c.keyring_unavailable) {
      keyring.unavailable = "no session bus to reach it on";
    }
    ScriptedPrompter prompts(c.answers);
    std::ostringstream out;
    ui::ConsoleOptions options;
    options.out = &out;
    const plivex::testing::TempDir dir;
    Shell shell = plivex::testing::shell_on(nlohmann::ordered_json{{"theme", "fallout"}}, options,
                                            prompts, [] { return calendar::LocalDateTime{}; },
                                            dir / "config.json");

    Credentials credentials(Environment::from_map(c.variables), keyring, k_origin);
    credentials.ask_missing(shell);
    // value_or lets a missing e-mail compare equal to the empty text the cancelled case expects.
    EXPECT_EQ(credentials.email().value_or(""), c.want_email);
    EXPECT_EQ(credentials.password().value_or(""), c.want_password);
    EXPECT_EQ(credentials.password_is_stored(), c.want_stored);
    EXPECT_EQ(prompts.asked, c.want_asked);
    EXPECT_EQ(keyring.calls, c.want_calls);
    EXPECT_EQ(out.str(), "") << "finding credentials prints nothing";
  }
}

}  // namespace
}  // namespace plivex::app::credentials_test

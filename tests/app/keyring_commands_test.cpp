// SPDX-License-Identifier: MIT
#include "app/keyring_commands.hpp"

#include <gtest/gtest.h>

#include "app/command_messages.hpp"
#include "app/exit_status.hpp"
#include "app/session.hpp"
#include "service/recording_transport.hpp"
#include "support/fake_keyring.hpp"
#include "support/scripted_prompter.hpp"
#include "support/shell_on.hpp"

namespace plivex::app::keyring_commands_test {
namespace {

using plivex::testing::FakeKeyring;

// Runs log_out_of_keyring on a fake keyring and checks its exit status, its text on standard error
// and what is left stored. log_out wires up the session and messages the call needs, with no
// terminal to ask on, and passes on the optional e-mail: with one, that account alone is removed;
// without one, every account of the origin.
constexpr const char* k_origin = "https://plivex.test";

// plivex logout for `origin`, as a command runs it.
int log_out(FakeKeyring& keyring, const char* origin, const std::optional<std::string>& email) {
  plivex::testing::RecordingTransport transport;
  service::PlivexClient client(transport, origin);
  plivex::testing::ScriptedPrompter prompter;
  Shell shell = plivex::testing::shell_on(nlohmann::ordered_json::object(), ui::ConsoleOptions{},
                                          prompter, [] { return calendar::LocalDateTime{}; },
                                          "config.json");
  // The environment is empty, so no PLIVEX_EMAIL can take part in choosing the account.
  Environment environment = Environment::from_map({});
  Session session{shell, client, keyring, environment, Asking::not_a_terminal};
  const OutputTarget output = OutputTarget::standard_output(ui::StandardStreams{});
  CommandMessages messages(output, false);
  return log_out_of_keyring(Request{.action = ActionId::logout, .email = email}, session, messages);
}

TEST(LogOutOfKeyring, SaysWhatItRemovedAndFailsOnlyWithoutAKeyring) {
  struct Case {
    const char* name;
    std::optional<std::string> email;
    bool unavailable;
    int want_status;
    std::string want_err;
    std::vector<std::string> want_left;  // e-mails still stored at the origin
  };
  // Having nothing to remove still exits with success, and when the keyring cannot be reached both
  // passwords must remain.
  const Case cases[] = {
      {"every account of the origin",
       std::nullopt,
       false,
       k_exit_success,
       "plivex: removed the password stored for a@b.c at https://plivex.test\n"
       "plivex: removed the password stored for z@b.c at https://plivex.test\n",
       {}},
      {"one account",
       "z@b.c",
       false,
       k_exit_success,
       "plivex: removed the password stored for z@b.c at https://plivex.test\n",
       {"a@b.c"}},
      {"an account with nothing stored",
       "n@b.c",
       false,
       k_exit_success,
       "plivex: nothing to remove: no password is stored for n@b.c at https://plivex.test\n",
       {"a@b.c", "z@b.c"}},
      {"no keyring",
       std::nullopt,
       true,
       k_exit_failure,
       "plivex: the keyring is unavailable: no session bus to reach it on\n",
       {"a@b.c", "z@b.c"}},
  };
  for (const Case& c : cases) {
    FakeKeyring keyring;
    keyring.passwords[{k_origin, "a@b.c"}] = "one";
    keyring.passwords[{k_origin, "z@b.c"}] = "two";
    // The same e-mail at another origin shows that removal goes by origin and e-mail together, not
    // by e-mail alone.
    keyring.passwords[{"https://elsewhere.test", "a@b.c"}] = "three";
    if (c.unavailable) {
      keyring.unavailable = "no session bus to reach it on";
    }
    ::testing::internal::CaptureStderr();
    const int status = log_out(keyring, k_origin, c.email);
    // Reading the captured text also ends the capture. gtest allows one capture of a stream at a
    // time, so this must happen before the next case starts its own.
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.want_err) << c.name;
    EXPECT_EQ(status, c.want_status) << c.name;
    std::vector<std::string> left;
    for (const auto& [key, password] : keyring.passwords) {
      if (key.first == k_origin) {
        left.push_back(key.second);
      }
    }
    EXPECT_EQ(left, c.want_left) << c.name;
    EXPECT_EQ(keyring.passwords.count({"https://elsewhere.test", "a@b.c"}), 1u)
        << "another origin's password stays: " << c.name;
  }
}

TEST(LogOutOfKeyring, SaysSoWhenTheOriginHasNothingStored) {
  FakeKeyring keyring;
  ::testing::internal::CaptureStderr();
  // With no e-mail given and nothing found, the message names the origin instead of an account.
  EXPECT_EQ(log_out(keyring, k_origin, std::nullopt), k_exit_success);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "plivex: nothing to remove: no password is stored for https://plivex.test\n");
}

}  // namespace
}  // namespace plivex::app::keyring_commands_test

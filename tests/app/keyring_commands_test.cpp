// SPDX-License-Identifier: MIT
#include "app/keyring_commands.hpp"

#include <gtest/gtest.h>

#include "app/command_line.hpp"
#include "support/fake_keyring.hpp"

namespace plivex::app::keyring_commands_test {
namespace {

using plivex::testing::FakeKeyring;

constexpr const char* k_origin = "https://plivex.test";

TEST(LogOutOfKeyring, SaysWhatItRemovedAndFailsOnlyWithoutAKeyring) {
  struct Case {
    const char* name;
    std::optional<std::string> email;
    bool unavailable;
    int want_status;
    std::string want_err;
    std::vector<std::string> want_left;  // e-mails still stored at the origin
  };
  const Case cases[] = {
      {"every account of the origin", std::nullopt, false, k_exit_success,
       "plivex: removed the password stored for a@b.c at https://plivex.test\n"
       "plivex: removed the password stored for z@b.c at https://plivex.test\n",
       {}},
      {"one account", "z@b.c", false, k_exit_success,
       "plivex: removed the password stored for z@b.c at https://plivex.test\n", {"a@b.c"}},
      {"an account with nothing stored", "n@b.c", false, k_exit_success,
       "plivex: nothing to remove: no password is stored for n@b.c at https://plivex.test\n",
       {"a@b.c", "z@b.c"}},
      {"no keyring", std::nullopt, true, k_exit_failure,
       "plivex: the keyring is unavailable: no session bus to reach it on\n",
       {"a@b.c", "z@b.c"}},
  };
  for (const Case& c : cases) {
    FakeKeyring keyring;
    keyring.passwords[{k_origin, "a@b.c"}] = "one";
    keyring.passwords[{k_origin, "z@b.c"}] = "two";
    keyring.passwords[{"https://elsewhere.test", "a@b.c"}] = "three";
    if (c.unavailable) {
      keyring.unavailable = "no session bus to reach it on";
    }
    ::testing::internal::CaptureStderr();
    const int status = log_out_of_keyring(keyring, k_origin, c.email);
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
  EXPECT_EQ(log_out_of_keyring(keyring, k_origin, std::nullopt), k_exit_success);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "plivex: nothing to remove: no password is stored for https://plivex.test\n");
}

}  // namespace
}  // namespace plivex::app::keyring_commands_test

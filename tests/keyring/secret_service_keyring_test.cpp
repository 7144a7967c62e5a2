// SPDX-License-Identifier: MIT
// The Secret Service keyring against a real gnome-keyring-daemon on a
// private session bus, checked from outside with secret-tool. libsecret
// reaches the bus that DBUS_SESSION_BUS_ADDRESS names in the process
// environment, so every test points it at its own bus for as long as it runs.
#include "keyring/secret_service_keyring.hpp"

#include <gtest/gtest.h>

#include "support/private_keyring.hpp"

namespace plivex::keyring {
namespace {

using plivex::testing::PrivateKeyring;
using plivex::testing::ScopedEnv;

constexpr const char* k_origin = "https://plivex.test";

std::optional<std::string> password_of(Keyring& keyring, std::string_view origin,
                                       std::string_view email) {
  std::string password;
  if (keyring.find_password(origin, email, password) != StoredPassword::found) {
    return std::nullopt;
  }
  return password;
}

std::string reason_of(const std::variant<StoredIn, Unavailable>& answer) {
  const auto* unavailable = std::get_if<Unavailable>(&answer);
  return unavailable != nullptr ? unavailable->reason : "available";
}

// A keyring on a private bus; `daemon` is what the bus offers.
struct OnPrivateBus {
  explicit OnPrivateBus(PrivateKeyring::Offers offers = PrivateKeyring::Offers::unlocked_keyring)
      : daemon(offers) {}

  PrivateKeyring daemon;
  ScopedEnv bus{"DBUS_SESSION_BUS_ADDRESS", daemon.bus_address().c_str()};
  SecretServiceKeyring keyring{daemon.bus_address()};
};

TEST(SecretServiceKeyring, StoresAPasswordPerOriginAndEmailWithTheLastAsDefault) {
  OnPrivateBus on;
  Keyring& keyring = on.keyring;
  EXPECT_EQ(reason_of(keyring.destination()), "available");
  EXPECT_EQ(std::get<StoredIn>(keyring.store(k_origin, "a@b.c", "pw-a")).collection, "Login");
  EXPECT_EQ(keyring.default_account(k_origin), "a@b.c");
  EXPECT_EQ(password_of(keyring, k_origin, "a@b.c"), "pw-a");

  // What another client of the keyring sees: one item, labelled for a person.
  EXPECT_EQ(on.daemon.secret_tool({"lookup", "origin", k_origin, "email", "a@b.c"}).output, "pw-a");
  const std::string listing =
      on.daemon.secret_tool({"search", "--all", "origin", k_origin, "email", "a@b.c"}).output;
  EXPECT_NE(listing.find("label = plivex: a@b.c at https://plivex.test\n"), std::string::npos)
      << listing;

  // A second account becomes the default; the first keeps its password.
  ASSERT_TRUE(std::holds_alternative<StoredIn>(keyring.store(k_origin, "z@b.c", "pw-z")));
  EXPECT_EQ(keyring.default_account(k_origin), "z@b.c");
  EXPECT_EQ(password_of(keyring, k_origin, "a@b.c"), "pw-a");
  EXPECT_EQ(password_of(keyring, k_origin, "z@b.c"), "pw-z");

  // Storing again replaces the password and makes the account the default again.
  ASSERT_TRUE(std::holds_alternative<StoredIn>(keyring.store(k_origin, "a@b.c", "pw-a2")));
  EXPECT_EQ(keyring.default_account(k_origin), "a@b.c");
  EXPECT_EQ(password_of(keyring, k_origin, "a@b.c"), "pw-a2");
  const std::string items =
      on.daemon.secret_tool({"search", "--all", "origin", k_origin, "email", "a@b.c"}).output;
  EXPECT_EQ(std::count(items.begin(), items.end(), '['), 1) << items;

  // Origins are kept apart.
  EXPECT_EQ(keyring.default_account("https://elsewhere.test"), std::nullopt);
  EXPECT_EQ(password_of(keyring, "https://elsewhere.test", "a@b.c"), std::nullopt);
  EXPECT_EQ(password_of(keyring, k_origin, "nobody@b.c"), std::nullopt);
}

// A stored password longer than a typed line may be is neither copied nor
// given back, as one at the limit is.
TEST(SecretServiceKeyring, APasswordBeyondALinesLimitIsLeftWhereItIs) {
  OnPrivateBus on;
  Keyring& keyring = on.keyring;
  const std::string longest(k_longest_password, 'p');
  ASSERT_TRUE(std::holds_alternative<StoredIn>(keyring.store(k_origin, "a@b.c", longest)));
  ASSERT_TRUE(std::holds_alternative<StoredIn>(keyring.store(k_origin, "z@b.c", longest + "p")));
  EXPECT_EQ(password_of(keyring, k_origin, "a@b.c"), longest);
  std::string password = "untouched";
  EXPECT_EQ(keyring.find_password(k_origin, "z@b.c", password), StoredPassword::too_long);
  EXPECT_EQ(password, "untouched");
}

TEST(SecretServiceKeyring, RemovesOneAccountOrAllOfAnOrigin) {
  OnPrivateBus on;
  Keyring& keyring = on.keyring;
  ASSERT_TRUE(std::holds_alternative<StoredIn>(keyring.store(k_origin, "a@b.c", "pw-a")));
  ASSERT_TRUE(std::holds_alternative<StoredIn>(keyring.store(k_origin, "z@b.c", "pw-z")));
  ASSERT_TRUE(std::holds_alternative<StoredIn>(
      keyring.store("https://elsewhere.test", "a@b.c", "pw-else")));

  // Not the default: the default stays.
  EXPECT_EQ(std::get<Removed>(keyring.remove(k_origin, "a@b.c")), Removed{"a@b.c"});
  EXPECT_EQ(password_of(keyring, k_origin, "a@b.c"), std::nullopt);
  EXPECT_EQ(keyring.default_account(k_origin), "z@b.c");
  // The default: it goes with its password.
  EXPECT_EQ(std::get<Removed>(keyring.remove(k_origin, "z@b.c")), Removed{"z@b.c"});
  EXPECT_EQ(keyring.default_account(k_origin), std::nullopt);
  EXPECT_EQ(std::get<Removed>(keyring.remove(k_origin, std::nullopt)), Removed{});

  ASSERT_TRUE(std::holds_alternative<StoredIn>(keyring.store(k_origin, "a@b.c", "pw-a")));
  ASSERT_TRUE(std::holds_alternative<StoredIn>(keyring.store(k_origin, "z@b.c", "pw-z")));
  Removed all = std::get<Removed>(keyring.remove(k_origin, std::nullopt));
  std::sort(all.begin(), all.end());
  EXPECT_EQ(all, (Removed{"a@b.c", "z@b.c"}));
  EXPECT_EQ(on.daemon.secret_tool({"search", "--all", "origin", k_origin}).output, "");
  EXPECT_EQ(password_of(keyring, "https://elsewhere.test", "a@b.c"), "pw-else");
}

TEST(SecretServiceKeyring, ALockedKeyringIsNeverAskedToPrompt) {
  OnPrivateBus on;
  ASSERT_TRUE(std::holds_alternative<StoredIn>(on.keyring.store(k_origin, "a@b.c", "pw-a")));
  on.daemon.lock();
  // A fresh run, as the next plivex would be.
  SecretServiceKeyring keyring(on.daemon.bus_address());
  EXPECT_EQ(keyring.default_account(k_origin), std::nullopt);
  EXPECT_EQ(password_of(keyring, k_origin, "a@b.c"), std::nullopt);
  EXPECT_EQ(reason_of(keyring.destination()), "the keyring is locked");
  EXPECT_EQ(reason_of(keyring.store(k_origin, "a@b.c", "new")), "the keyring is locked");
  const auto removed = keyring.remove(k_origin, std::nullopt);
  ASSERT_TRUE(std::holds_alternative<Unavailable>(removed));
  EXPECT_EQ(std::get<Unavailable>(removed).reason, "the keyring is locked");
  EXPECT_EQ(on.daemon.bus_log().find("SystemPrompter"), std::string::npos) << on.daemon.bus_log();
}

TEST(SecretServiceKeyring, NoSessionBusLoadsAndWaitsForNothing) {
  SecretServiceKeyring keyring(std::nullopt);
  EXPECT_EQ(keyring.default_account(k_origin), std::nullopt);
  EXPECT_EQ(password_of(keyring, k_origin, "a@b.c"), std::nullopt);
  EXPECT_EQ(reason_of(keyring.destination()), "no session bus to reach it on");
  EXPECT_EQ(reason_of(keyring.store(k_origin, "a@b.c", "pw")), "no session bus to reach it on");
}

TEST(SecretServiceKeyring, ABusWithoutASecretServiceIsNoKeyring) {
  OnPrivateBus on(PrivateKeyring::Offers::nothing);
  EXPECT_EQ(on.keyring.default_account(k_origin), std::nullopt);
  const std::string reason = reason_of(on.keyring.destination());
  EXPECT_EQ(reason.rfind("no Secret Service on the session bus: ", 0), 0u) << reason;
}

TEST(SecretServiceKeyring, ABusThatNeverAnswersIsGivenUpOnceForTheRun) {
  const plivex::testing::SilentBus silent;
  const ScopedEnv bus("DBUS_SESSION_BUS_ADDRESS", silent.address().c_str());
  SecretServiceKeyring keyring(silent.address());
  EXPECT_EQ(keyring.default_account(k_origin), std::nullopt);
  // Remembered: the later calls do not wait again.
  EXPECT_EQ(password_of(keyring, k_origin, "a@b.c"), std::nullopt);
  EXPECT_EQ(reason_of(keyring.destination()),
            "no answer from the Secret Service within 1 second");
}

}  // namespace
}  // namespace plivex::keyring

// SPDX-License-Identifier: MIT
#include "app/credential_sources.hpp"

#include <gtest/gtest.h>

#include "app/dotenv.hpp"
#include "app/environment.hpp"
#include "support/fake_keyring.hpp"

namespace plivex::app {
namespace {

// Checks which source credential_sources names for the e-mail and for the password, without a real
// keyring or process environment. Each test sets up a FakeKeyring and an Environment built from a
// map, makes the call for one origin, and reads the sources, the account or the keyring state out
// of the result. The last argument says whether prompting is possible, which decides between
// prompt and missing when nothing else gives a value.
constexpr const char* k_origin = "https://plivex.test";

TEST(CredentialSources, EachFromTheFirstSourceThatWouldGiveIt) {
  struct Case {
    const char* name;
    std::map<std::string, std::string> variables;
    // Names from variables that are set as if read from .env; the rest go into the process
    // environment.
    std::vector<std::string> from_dotenv;
    bool stored;
    bool can_ask;
    CredentialSource email;
    CredentialSource password;
  };
  using enum CredentialSource;
  const Case cases[] = {
      {"both set", {{"PLIVEX_EMAIL", "a@b.c"}, {"PLIVEX_PASSWORD", "x"}}, {}, true, true,
       environment, environment},
      {"the password from .env", {{"PLIVEX_EMAIL", "a@b.c"}, {"PLIVEX_PASSWORD", "x"}},
       {"PLIVEX_PASSWORD"}, true, false, environment, dotenv},
      {"the keyring's", {}, {}, true, false, keyring, keyring},
      {"an empty e-mail counts for nothing", {{"PLIVEX_EMAIL", ""}}, {}, true, false, keyring,
       keyring},
      {"another e-mail's password is not stored", {{"PLIVEX_EMAIL", "z@b.c"}}, {}, true, true,
       environment, prompt},
      {"nothing anywhere", {}, {}, false, false, missing, missing},
      {"asked for", {}, {}, false, true, prompt, prompt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::FakeKeyring keyring;
    if (c.stored) {
      keyring.default_accounts[k_origin] = "a@b.c";
      keyring.passwords[{k_origin, "a@b.c"}] = "secret";
    }
    // The variables .env sets are the ones the process environment lacks.
    std::map<std::string, std::string> real;
    for (const auto& [name, value] : c.variables) {
      if (std::find(c.from_dotenv.begin(), c.from_dotenv.end(), name) == c.from_dotenv.end()) {
        real[name] = value;
      }
    }
    // The real variables have to be in place before the .env ones, since set_if_absent gives way
    // to a name already there. In the .env case this starts with PLIVEX_EMAIL alone and then gains
    // PLIVEX_PASSWORD together with its file.
    Environment environment = Environment::from_map(real);
    for (const auto& [name, value] : c.variables) {
      if (!real.contains(name)) {
        environment.set_if_absent(name, value, "/home/a/.env");
      }
    }
    const CredentialSources sources =
        credential_sources(environment, keyring, k_origin, c.can_ask);
    EXPECT_EQ(sources.email.source, c.email) << c.name;
    EXPECT_EQ(sources.password.source, c.password) << c.name;
    if (c.password == CredentialSource::dotenv) {
      EXPECT_EQ(sources.password.dotenv_file, std::filesystem::path("/home/a/.env"));
      EXPECT_EQ(sources.password.variable, "PLIVEX_PASSWORD");
    }
    // The local keyring hides the enumerator that using enum brings in, so the qualified name is
    // needed here.
    if (c.password == CredentialSource::keyring) {
      EXPECT_EQ(sources.password.account, "a@b.c") << c.name;
    }
  }
}

// What the keyring holds is said wherever the password would come from: for
// the environment's e-mail, else the origin's default account.
TEST(CredentialSources, WhatTheKeyringHoldsForTheEmailASignInWouldUse) {
  testing::FakeKeyring keyring;
  keyring.default_accounts[k_origin] = "a@b.c";
  keyring.passwords[{k_origin, "a@b.c"}] = "secret";
  // Captures the keyring by reference, so that clearing default_accounts further down shows in the
  // next call.
  const auto sources_with = [&](std::map<std::string, std::string> variables) {
    return credential_sources(Environment::from_map(variables), keyring, k_origin, false);
  };
  const CredentialSources given = sources_with({{"PLIVEX_PASSWORD", "x"}});
  EXPECT_EQ(given.account, "a@b.c");
  EXPECT_TRUE(given.password_stored);
  EXPECT_EQ(given.password.source, CredentialSource::environment);
  const CredentialSources other = sources_with({{"PLIVEX_EMAIL", "z@b.c"}});
  EXPECT_EQ(other.account, "z@b.c");
  EXPECT_FALSE(other.password_stored);
  keyring.default_accounts.clear();
  const CredentialSources nobody = sources_with({});
  EXPECT_EQ(nobody.account, std::nullopt);
  EXPECT_FALSE(nobody.password_stored);
}

TEST(CredentialSources, AnUnreachableKeyringIsNeitherAskedNorASource) {
  testing::FakeKeyring keyring;
  keyring.unavailable = "no session bus to reach it on";
  const CredentialSources sources =
      credential_sources(Environment::from_map({}), keyring, k_origin, true);
  EXPECT_EQ(sources.email.source, CredentialSource::prompt);
  // Lookup of a name before :: passes over variables, so the local keyring does not get in the
  // way.
  EXPECT_EQ(std::get<keyring::Unavailable>(sources.keyring).reason,
            "no session bus to reach it on");
  // No default account or password lookup follows once the keyring turns out to be unavailable.
  EXPECT_EQ(keyring.calls, std::vector<std::string>{"destination"});
  EXPECT_EQ(sources.account, std::nullopt);
}

}  // namespace
}  // namespace plivex::app

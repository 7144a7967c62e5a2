// SPDX-License-Identifier: MIT
#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "keyring/keyring.hpp"

namespace plivex::testing {

// A keyring in memory: a password per origin and e-mail and a default
// account per origin, or, with `unavailable` set, one that cannot be reached
// and answers as such. Records every call: "default:ORIGIN",
// "password:ORIGIN|EMAIL", "destination", "store:ORIGIN|EMAIL",
// "remove:ORIGIN|EMAIL" (EMAIL empty when not given).
class FakeKeyring : public keyring::Keyring {
 public:
  // Keyed by origin, then e-mail. Tests may fill it directly, which sets no default account,
  // unlike store().
  std::map<std::pair<std::string, std::string>, std::string> passwords;
  std::map<std::string, std::string> default_accounts;
  // When set, its text becomes the reason in each Unavailable answer; the two lookups have no room
  // for a reason and answer as if nothing were stored.
  std::optional<std::string> unavailable;
  std::vector<std::string> calls;

  std::optional<std::string> default_account(std::string_view origin) override {
    // Recorded before the checks, here and in the other methods, so calls that fail are in the
    // list too.
    calls.push_back("default:" + std::string(origin));
    const auto found = default_accounts.find(std::string(origin));
    if (unavailable || found == default_accounts.end()) {
      return std::nullopt;
    }
    return found->second;
  }

  keyring::StoredPassword find_password(std::string_view origin, std::string_view email,
                                        std::string& password) override {
    calls.push_back("password:" + std::string(origin) + "|" + std::string(email));
    const auto found = passwords.find({std::string(origin), std::string(email)});
    if (unavailable || found == passwords.end()) {
      return keyring::StoredPassword::none;
    }
    // A password of exactly k_longest_password bytes is still found; one byte more gives too_long
    // and leaves the caller's `password` as it was.
    if (found->second.size() > keyring::k_longest_password) {
      return keyring::StoredPassword::too_long;
    }
    password = found->second;
    return keyring::StoredPassword::found;
  }

  std::variant<keyring::StoredIn, keyring::Unavailable> destination() override {
    calls.emplace_back("destination");
    if (unavailable) {
      return keyring::Unavailable{*unavailable};
    }
    return keyring::StoredIn{"Login"};
  }

  std::variant<keyring::StoredIn, keyring::Unavailable> store(std::string_view origin,
                                                              std::string_view email,
                                                              std::string_view password) override {
    calls.push_back("store:" + std::string(origin) + "|" + std::string(email));
    if (unavailable) {
      return keyring::Unavailable{*unavailable};
    }
    // Replaces an earlier password of the same account. The account stored last becomes the
    // origin's default: after storing a@x and then b@x, default_account gives b@x.
    passwords[{std::string(origin), std::string(email)}] = std::string(password);
    default_accounts[std::string(origin)] = std::string(email);
    return keyring::StoredIn{"Login"};
  }

  std::variant<keyring::Removed, keyring::Unavailable> remove(
      std::string_view origin, std::optional<std::string_view> email) override {
    calls.push_back("remove:" + std::string(origin) + "|" + std::string(email.value_or("")));
    if (unavailable) {
      return keyring::Unavailable{*unavailable};
    }
    keyring::Removed removed;
    // Without an e-mail every account of the origin goes, with one only that account. The map's
    // order makes `removed` come out sorted by e-mail, and it stays empty when nothing matches.
    for (auto entry = passwords.begin(); entry != passwords.end();) {
      if (entry->first.first == origin && (!email || entry->first.second == *email)) {
        removed.push_back(entry->first.second);
        // erase returns the entry after the erased one, so the loop advances only in the other
        // branch.
        entry = passwords.erase(entry);
      } else {
        ++entry;
      }
    }
    const auto account = default_accounts.find(std::string(origin));
    // Checked apart from the passwords: removing b@x leaves a default of a@x in place, while a
    // default that matches goes even if no password was stored for it.
    if (account != default_accounts.end() && (!email || account->second == *email)) {
      default_accounts.erase(account);
    }
    return removed;
  }
};

}  // namespace plivex::testing

// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace plivex::keyring {

// Why the keyring could not be used, in words for the user ("no session bus
// to reach it on", "the keyring is locked"), and whether it is there but
// locked, so that unlocking it would make it usable.
struct Unavailable {
  std::string reason;
  bool locked = false;
};

// Where passwords are stored: the label of the keyring's default collection
// ("Login").
struct StoredIn {
  std::string collection;
};

// The e-mail addresses whose passwords were removed.
using Removed = std::vector<std::string>;

// The longest password taken from the keyring, as the longest line a prompt
// takes (4 KiB): a larger item is not read into memory nor sent.
inline constexpr std::size_t k_longest_password = 4096;

// What looking up a password found.
enum class StoredPassword {
  none,      // nothing stored, or the keyring cannot be reached
  found,
  too_long,  // longer than k_longest_password: left where it is
};

// The desktop keyring, holding a password per service origin and e-mail, and
// the default account of each origin (the e-mail last stored for it).
// Lookups answer as if nothing were stored when the keyring cannot be
// reached, asking nothing of the user; changes say why they were not made.
class Keyring {
 public:
  virtual ~Keyring() = default;

  // The default account of `origin`; std::nullopt when there is none or the
  // keyring cannot be reached.
  virtual std::optional<std::string> default_account(std::string_view origin) = 0;

  // Puts the password stored for `email` at `origin` into `password`, whose
  // buffer the caller wipes, when one is stored within k_longest_password;
  // `password` is left alone otherwise.
  virtual StoredPassword find_password(std::string_view origin, std::string_view email,
                                       std::string& password) = 0;

  // Where store() would put a password, or why it could not.
  virtual std::variant<StoredIn, Unavailable> destination() = 0;

  // Stores `password` for `email` at `origin`, replacing the one stored for
  // them, and makes `email` the origin's default account.
  virtual std::variant<StoredIn, Unavailable> store(std::string_view origin,
                                                    std::string_view email,
                                                    std::string_view password) = 0;

  // Removes the passwords stored at `origin` (only the one for `email` when
  // given), with the default account when it named one of them.
  virtual std::variant<Removed, Unavailable> remove(std::string_view origin,
                                                    std::optional<std::string_view> email) = 0;
};

}  // namespace plivex::keyring

// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace plivex::keyring {
class Keyring;
}

namespace plivex::app {

class Environment;
class Shell;

// The e-mail address and the password a sign-in uses, each taken from the
// first source that gives it: the environment (which holds what a .env file
// added), then the keyring (the origin's default account, and the password
// stored for the e-mail), then the prompts. Nothing is ever stored here. The
// password is wiped however this ends.
class Credentials {
 public:
  // What the environment and then the keyring give for `origin`; asks nothing.
  Credentials(const Environment& environment, keyring::Keyring& keyring, std::string origin);
  ~Credentials();
  Credentials(const Credentials&) = delete;
  Credentials& operator=(const Credentials&) = delete;

  // Asks for what is still missing: the e-mail, then the password, which for
  // a typed e-mail is looked up in the keyring first. The password is asked
  // for even when the e-mail prompt was cancelled; `before_password` runs
  // just before it is, when there is an e-mail to sign in with.
  void ask_missing(Shell& shell, const std::function<void()>& before_password = {});

  // Whether both are there and neither is empty.
  bool complete() const;
  const std::optional<std::string>& email() const { return m_email; }
  const std::optional<std::string>& password() const { return m_password; }
  // Whether the password is the one stored in the keyring.
  bool password_is_stored() const { return m_password_is_stored; }

 private:
  // Takes the keyring's password for the e-mail, when it has one.
  void look_up_password();

  keyring::Keyring& m_keyring;
  std::string m_origin;
  std::optional<std::string> m_email;
  std::optional<std::string> m_password;
  bool m_password_is_stored = false;
};

}  // namespace plivex::app

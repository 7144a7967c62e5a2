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

// What is wrong with the credential in `variable` of `environment` when it
// is not UTF-8 text, in words that name the variable (and the .env file that
// set it) but not the value: "the password in PLIVEX_PASSWORD is not UTF-8
// text"; std::nullopt when it is unset or UTF-8.
std::optional<std::string> variable_not_utf8(const Environment& environment,
                                             const std::string& variable);

// The e-mail address and the password a sign-in uses, each taken from the
// first source that gives it: the environment (which holds what a .env file
// added), then the keyring (the origin's default account, and the password
// stored for the e-mail), then the prompts. Nothing is ever stored here. The
// password is wiped however this ends. Credentials that could not be sent as
// they are (not UTF-8 text, a stored password longer than a typed line may
// be) are not used: problem() says why, and nothing more is looked up or
// asked.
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
  // Why they cannot be used, in words that leave out their value ("the
  // password stored in the keyring is not UTF-8 text: ..."); std::nullopt
  // while nothing is wrong with them.
  const std::optional<std::string>& problem() const { return m_problem; }

 private:
  // Takes the keyring's password for the e-mail, when it has one.
  void look_up_password();
  // Notes what is wrong with a credential that is not UTF-8 text.
  void judge(const std::optional<std::string>& value, std::string problem);

  keyring::Keyring& m_keyring;
  std::string m_origin;
  std::optional<std::string> m_email;
  std::optional<std::string> m_password;
  bool m_password_is_stored = false;
  std::optional<std::string> m_problem;
};

}  // namespace plivex::app

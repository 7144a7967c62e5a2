// SPDX-License-Identifier: MIT
#include "app/credentials.hpp"

#include <string>
#include <utility>

#include "app/environment.hpp"
#include "app/shell.hpp"
#include "app/texts.hpp"
#include "keyring/keyring.hpp"
#include "service/secret_memory.hpp"
#include "ui/line_editor.hpp"
#include "ui/terminal_text.hpp"

namespace plivex::app {
namespace {

// A stored password is taken as a typed one would be.
static_assert(keyring::k_longest_password == ui::LineEditor::k_max_bytes);

// What a variable holds, in words.
std::string what_is_in(const std::string& variable) {
  // Only the password's variable is told apart; any other name is described as the e-mail address.
  return command_words(variable == k_password_variable ? TextId::the_password
                                                        : TextId::the_email_address);
}

}  // namespace

std::optional<std::string> variable_not_utf8(const Environment& environment,
                                             const std::string& variable) {
  auto value = environment.get(variable);
  // An unset variable passes as UTF-8, so it is reported as no problem and the other sources get
  // their turn.
  const bool utf8 = !value || ui::is_utf8(*value);
  if (value) {
    service::wipe(*value);  // the copy may be the password
  }
  if (utf8) {
    return std::nullopt;
  }
  const std::string what = what_is_in(variable);
  if (const auto file = environment.file_that_set(variable)) {
    return command_words(TextId::variable_from_file_not_utf8, {what, variable, file->string()});
  }
  return command_words(TextId::variable_not_utf8, {what, variable});
}

Credentials::Credentials(const Environment& environment, keyring::Keyring& keyring,
                         std::string origin)
    : m_keyring(keyring), m_origin(std::move(origin)) {
  // The e-mail is checked first, and the password's variable only when the e-mail passed, so one
  // problem is reported at a time.
  m_problem = variable_not_utf8(environment, k_email_variable);
  if (!m_problem) {
    m_problem = variable_not_utf8(environment, k_password_variable);
  }
  if (m_problem) {
    return;  // nothing is looked up for credentials that will not be sent
  }
  m_email = environment.non_empty(k_email_variable);
  if (!m_email) {
    m_email = m_keyring.default_account(m_origin);
  }
  m_password = environment.non_empty(k_password_variable);
  // The keyring needs an e-mail to look a password up. Without one the lookup waits until
  // ask_missing has a typed address.
  if (!m_password && m_email) {
    look_up_password();
  }
}

Credentials::~Credentials() {
  if (m_password) {
    service::wipe(*m_password);
  }
}

// Needs m_email to be set, since it is dereferenced here; both callers check that first.
void Credentials::look_up_password() {
  // Filled in place, so that no other string ever holds it.
  m_password.emplace();
  const keyring::StoredPassword found = m_keyring.find_password(m_origin, *m_email, *m_password);
  m_password_is_stored = found == keyring::StoredPassword::found;
  if (found == keyring::StoredPassword::too_long) {
    m_problem = command_words(TextId::stored_password_too_long,
                              {std::to_string(keyring::k_longest_password)});
  }
  // Back to no value at all: the empty string left in place would count as a password already
  // given, and ask_missing would not prompt for one.
  if (!m_password_is_stored) {
    m_password.reset();
    return;
  }
  // A stored password that is not UTF-8 stays in m_password, but the problem noted here makes
  // complete() false.
  judge(m_password, command_words(TextId::stored_password_not_utf8));
}

// The first problem noted is kept, and a missing value is not a problem.
void Credentials::judge(const std::optional<std::string>& value, std::string problem) {
  if (!m_problem && value && !ui::is_utf8(*value)) {
    m_problem = std::move(problem);
  }
}

void Credentials::ask_missing(Shell& shell, const std::function<void()>& before_password) {
  if (m_problem) {
    return;
  }
  if (!m_email) {
    m_email = shell.prompter.text(shell.text(TextId::email_question), "", shell.prompt_style());
    judge(m_email, command_words(TextId::typed_email_not_utf8));
    if (m_problem) {
      return;
    }
    // A password from the environment is kept as it is; the keyring is asked only when there is
    // none and the typed e-mail is not empty.
    if (m_email && !m_email->empty() && !m_password) {
      look_up_password();
    }
  }
  // The problem is checked again because the lookup just above may have found a stored password
  // that is too long.
  if (!m_password && !m_problem) {
    if (before_password && m_email && !m_email->empty()) {
      before_password();
    }
    m_password =
        shell.prompter.password(shell.text(TextId::password_question), shell.prompt_style());
    judge(m_password, command_words(TextId::typed_password_not_utf8));
  }
}

// A prompt may leave a value that is present but empty, so presence alone is not enough.
bool Credentials::complete() const {
  return !m_problem && m_email && !m_email->empty() && m_password && !m_password->empty();
}

}  // namespace plivex::app

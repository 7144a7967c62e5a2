// SPDX-License-Identifier: MIT
#include "app/credentials.hpp"

#include <utility>

#include "app/environment.hpp"
#include "app/shell.hpp"
#include "keyring/keyring.hpp"
#include "service/secret_memory.hpp"

namespace plivex::app {

Credentials::Credentials(const Environment& environment, keyring::Keyring& keyring,
                         std::string origin)
    : m_keyring(keyring), m_origin(std::move(origin)) {
  m_email = environment.non_empty(k_email_variable);
  if (!m_email) {
    m_email = m_keyring.default_account(m_origin);
  }
  m_password = environment.non_empty(k_password_variable);
  if (!m_password && m_email) {
    look_up_password();
  }
}

Credentials::~Credentials() {
  if (m_password) {
    service::wipe(*m_password);
  }
}

void Credentials::look_up_password() {
  // Filled in place, so that no other string ever holds it.
  m_password.emplace();
  m_password_is_stored = m_keyring.find_password(m_origin, *m_email, *m_password);
  if (!m_password_is_stored) {
    m_password.reset();
  }
}

void Credentials::ask_missing(Shell& shell, const std::function<void()>& before_password) {
  if (!m_email) {
    m_email = shell.prompter.text(shell.text(TextId::email_question), "", shell.prompt_style());
    if (m_email && !m_email->empty() && !m_password) {
      look_up_password();
    }
  }
  if (!m_password) {
    if (before_password && m_email && !m_email->empty()) {
      before_password();
    }
    m_password =
        shell.prompter.password(shell.text(TextId::password_question), shell.prompt_style());
  }
}

bool Credentials::complete() const {
  return m_email && !m_email->empty() && m_password && !m_password->empty();
}

}  // namespace plivex::app

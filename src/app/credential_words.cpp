// SPDX-License-Identifier: MIT
#include "app/credential_words.hpp"

#include "app/texts.hpp"

namespace plivex::app {

// Turns credential sources that were already worked out into labels and words for display. The
// kind of source picks the text, and the variable, path or account that names it fills the text
// in. The rows for the e-mail and the password go through the same wording, while the keyring's
// state and what it has stored are worded separately.
std::string origin_words(const CredentialOrigin& origin) {
  switch (origin.source) {
    case CredentialSource::environment:
      return command_words(TextId::config_from_environment, {origin.variable});
    case CredentialSource::dotenv:
      return command_words(TextId::config_from_dotenv,
                           {origin.variable, origin.dotenv_file.value_or("").string()});
    case CredentialSource::keyring:
      return command_words(TextId::config_from_keyring, {origin.account.value_or("")});
    case CredentialSource::prompt:
      return command_words(TextId::config_from_prompt);
    // Leaves the switch for the return below it, so the function still returns a text after the
    // last case.
    case CredentialSource::missing:
      break;
  }
  return command_words(TextId::config_from_nowhere);
}

std::string keyring_words(const CredentialSources& sources) {
  if (const auto* stored = std::get_if<keyring::StoredIn>(&sources.keyring)) {
    return command_words(TextId::config_keyring_reachable, {stored->collection});
  }
  // The variant has just two alternatives, so what is not StoredIn holds Unavailable and std::get
  // finds it.
  return command_words(TextId::config_keyring_unavailable,
                       {std::get<keyring::Unavailable>(sources.keyring).reason});
}

std::string credentials_heading(const CredentialSources& sources) {
  return command_words(TextId::config_credentials_heading, {sources.origin});
}

std::vector<std::vector<std::string>> credential_rows(const CredentialSources& sources) {
  return {{command_words(TextId::config_email), origin_words(sources.email)},
          {command_words(TextId::config_password), origin_words(sources.password)},
          {command_words(TextId::config_keyring), keyring_words(sources)}};
}

std::optional<std::vector<std::string>> stored_row(const CredentialSources& sources) {
  if (!std::holds_alternative<keyring::StoredIn>(sources.keyring)) {
    return std::nullopt;
  }
  // This text stands unless an account is known; with one, the row says whether a password is
  // stored for it.
  std::string words = command_words(TextId::status_no_account);
  if (sources.account) {
    words = command_words(
        sources.password_stored ? TextId::status_password_for : TextId::status_no_password_for,
        {*sources.account});
  }
  return std::vector<std::string>{command_words(TextId::status_stored), words};
}

}  // namespace plivex::app

// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/credential_sources.hpp"

namespace plivex::app {

// Where a credential comes from, in words: "PLIVEX_EMAIL in the environment".
std::string origin_words(const CredentialOrigin& origin);

// Whether the keyring can be reached, in words: "reachable, collection
// "Login"", or "unavailable: " and why.
std::string keyring_words(const CredentialSources& sources);

// The heading "Credentials for ORIGIN:" and the rows under it: the
// e-mail's source, the password's and the keyring's, each a label and its
// words.
std::string credentials_heading(const CredentialSources& sources);
std::vector<std::vector<std::string>> credential_rows(const CredentialSources& sources);

// The row that says what the keyring holds for the origin, "stored" and "a
// password for you@example.com"; none when it cannot be reached.
std::optional<std::vector<std::string>> stored_row(const CredentialSources& sources);

}  // namespace plivex::app

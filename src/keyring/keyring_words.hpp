// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

#include "tables/table_rows.hpp"

namespace plivex::keyring {

// Every text the keyring says in its own words, by id: why it cannot be
// used, and the labels of the items it stores. The one place a translation
// of them would replace; what GLib and the system say is filled in.
enum class KeyringWord {
  // Why the keyring is unavailable.
  no_session_bus,
  libsecret_missing,
  no_answer_within,
  one_second,
  seconds,
  unknown_error,
  cannot_read,
  no_default_collection,
  locked,
  cannot_search,
  cannot_remove,
  cannot_store,
  // Why the Secret Service cannot be reached.
  cannot_reach_bus,
  no_secret_service,
  not_on_own_connection,
  nothing_provides,
  // What the session bus did wrong.
  no_unix_socket,
  no_answer_from_bus,
  closed_while_authenticating,
  authentication_line_too_long,
  refused_this_user,
  not_the_named_bus,
  not_d_bus,
  too_many_bytes,
  message_too_large,
  too_many_messages,
  // The items' labels.
  password_item,
  default_account_item,
};

// The text of `id`, "{}" marking what is filled in.
std::string_view keyring_text(KeyringWord id);

// The text of `id` with `args` filled in.
template <typename... Args>
std::string keyring_words(KeyringWord id, const Args&... args) {
  return tables::fill(keyring_text(id), args...);
}

}  // namespace plivex::keyring

// SPDX-License-Identifier: MIT
#include "keyring/keyring_words.hpp"

#include <cstddef>

namespace plivex::keyring {
namespace {

using enum KeyringWord;

// The id is there for the compile-time check below the table; keyring_text() finds a row by its
// position and reads only the text.
struct KeyringWordRow {
  KeyringWord id;
  std::string_view text;
};

// A row's index has to equal its enumerator's value: locked is the ninth word, value 8, so its
// text must stand in row 8. Each "{}" is filled by the caller's arguments, so rewording a text
// must keep their number and meaning: store() passes the e-mail and then the origin for
// password_item.
constexpr KeyringWordRow k_keyring_word_rows[] = {
    {no_session_bus, "no session bus to reach it on"},
    {libsecret_missing, "libsecret (libsecret-1-0) is not installed"},
    {no_answer_within, "no answer from the Secret Service within {}"},
    {one_second, "{} second"},
    {seconds, "{} seconds"},
    {unknown_error, "unknown error"},
    {cannot_read, "cannot read the keyring: {}"},
    {no_default_collection, "the keyring has no default collection"},
    {locked, "the keyring is locked"},
    {cannot_search, "cannot search the keyring: {}"},
    {cannot_remove, "cannot remove an item: {}"},
    {cannot_store, "cannot store the password: {}"},

    {cannot_reach_bus, "cannot reach the session bus: {}"},
    {no_secret_service, "no Secret Service on the session bus: {}"},
    {not_on_own_connection,
     "this libsecret will not reach the Secret Service on a connection of plivex's own"},
    {nothing_provides, "no Secret Service on the session bus: nothing provides {}"},

    {no_unix_socket, "its address names no Unix socket, the only kind plivex reaches it on"},
    {no_answer_from_bus, "no answer from the session bus"},
    {closed_while_authenticating, "the session bus closed the connection while authenticating"},
    {authentication_line_too_long,
     "the session bus sent an authentication line longer than {} bytes"},
    {refused_this_user, "the session bus refused to authenticate this user: {}"},
    {not_the_named_bus, "the session bus is not the one its address names"},
    {not_d_bus, "the session bus sent something that is not D-Bus"},
    {too_many_bytes, "the session bus sent more than {} MiB"},
    {message_too_large, "the session bus sent a message larger than {} MiB"},
    {too_many_messages, "the session bus sent more than {} messages"},

    {password_item, "plivex: {} at {}"},
    {default_account_item, "plivex: default account at {}"},
};

// default_account_item stands for the end of the enum here. A word added after it must take its
// place in this check as well as get a row.
static_assert(tables::rows_in_order(k_keyring_word_rows, default_account_item),
              "k_keyring_word_rows must list every KeyringWord once, in order");

}  // namespace

std::string_view keyring_text(KeyringWord id) {
  // There is no bounds check: the index is right because the assertion above ties rows to
  // enumerators, so `id` must be a declared KeyringWord.
  return k_keyring_word_rows[static_cast<std::size_t>(id)].text;
}

}  // namespace plivex::keyring

// SPDX-License-Identifier: MIT
#pragma once

#include <libsecret/secret.h>

namespace plivex::keyring {

// The libsecret and GLib entry points the keyring uses. libsecret is loaded
// on first use rather than linked: it brings GLib, GIO and libgcrypt with it,
// which a run without a session bus never needs and should not pay for.
struct SecretLibrary {
  decltype(&g_cancellable_new) cancellable_new;
  decltype(&g_cancellable_cancel) cancellable_cancel;
  decltype(&g_cancellable_is_cancelled) cancellable_is_cancelled;
  decltype(&g_object_unref) object_unref;
  decltype(&g_object_add_weak_pointer) object_add_weak_pointer;
  decltype(&g_main_context_iteration) main_context_iteration;
  decltype(&g_error_free) error_free;
  decltype(&g_free) free;
  decltype(&g_list_free) list_free;
  decltype(&g_hash_table_new) hash_table_new;
  decltype(&g_hash_table_insert) hash_table_insert;
  decltype(&g_hash_table_lookup) hash_table_lookup;
  decltype(&g_hash_table_unref) hash_table_unref;
  decltype(&g_str_hash) str_hash;
  decltype(&g_str_equal) str_equal;
  decltype(&g_cancellable_get_fd) cancellable_get_fd;
  decltype(&g_cancellable_release_fd) cancellable_release_fd;
  decltype(&g_initable_new) initable_new;
  decltype(&g_socket_new_from_fd) socket_new_from_fd;
  decltype(&g_socket_connection_factory_create_connection) socket_connection_create;
  decltype(&g_dbus_connection_new_sync) connection_new_sync;
  decltype(&g_dbus_connection_set_exit_on_close) connection_set_exit_on_close;
  decltype(&g_type_register_static_simple) type_register_static_simple;
  decltype(&g_object_set) object_set;
  decltype(&g_dbus_proxy_get_connection) proxy_get_connection;
  decltype(&g_dbus_proxy_get_object_path) proxy_get_object_path;
  decltype(&g_dbus_proxy_get_name_owner) proxy_get_name_owner;
  decltype(&secret_service_get_type) service_get_type;
  decltype(&secret_service_open_sync) service_open_sync;
  decltype(&secret_service_search_sync) service_search_sync;
  decltype(&secret_service_store_sync) service_store_sync;
  decltype(&secret_collection_for_alias_sync) collection_for_alias_sync;
  decltype(&secret_collection_get_label) collection_get_label;
  decltype(&secret_collection_get_locked) collection_get_locked;
  decltype(&secret_item_get_attributes) item_get_attributes;
  decltype(&secret_item_get_locked) item_get_locked;
  decltype(&secret_item_get_secret) item_get_secret;
  decltype(&secret_item_delete_sync) item_delete_sync;
  decltype(&secret_value_new) value_new;
  decltype(&secret_value_get) value_get;
  decltype(&secret_value_unref) value_unref;
};

// libsecret, loaded once for the process (thread-safe), with GLib's log
// messages silenced so that none lands in the middle of a prompt; nullptr
// when it is not installed.
const SecretLibrary* secret_library();

}  // namespace plivex::keyring

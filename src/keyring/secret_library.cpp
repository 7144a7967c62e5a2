// SPDX-License-Identifier: MIT
#include "keyring/secret_library.hpp"

#include <dlfcn.h>

namespace plivex::keyring {
namespace {

// The soname of the libsecret we build against (libsecret-1-0).
constexpr const char* k_secret_soname = "libsecret-1.so.0";

// GLib's own messages ("couldn't connect ...") would land on the terminal in
// the middle of a prompt; the keyring reports its failures itself.
void drop_message(const gchar*, GLogLevelFlags, const gchar*, gpointer) {}

// Takes the entries that go through GLib's structured logging, which do not pass through
// drop_message. It reports each as handled although nothing is written.
GLogWriterOutput drop_structured_message(GLogLevelFlags, const GLogField*, gsize, gpointer) {
  return G_LOG_WRITER_HANDLED;
}

// Looks `name` up and stores it in `function`, whose type is deduced from the field passed in, so
// the cast always yields that field's type. Nothing checks that the name and the field belong
// together: a mismatched pair would compile and then call one function through another's
// signature.
template <typename Function>
bool resolve(void* library, const char* name, Function& function) {
  void* symbol = dlsym(library, name);
  // Assigned even when the lookup failed, which leaves the pointer null; callers go by the
  // returned bool. POSIX is what lets an object pointer from dlsym be turned into a function
  // pointer.
  function = reinterpret_cast<Function>(symbol);
  return symbol != nullptr;
}

// GLib's and GIO's functions, found through the library's handle.
bool resolve_glib(void* library, SecretLibrary& secret) {
  // The chain stops at the first missing name, leaving the fields after it null. A field added to
  // SecretLibrary needs a line here or in resolve_secret(), or it stays null while the load still
  // succeeds.
  return resolve(library, "g_cancellable_new", secret.cancellable_new) &&
         resolve(library, "g_cancellable_cancel", secret.cancellable_cancel) &&
         resolve(library, "g_cancellable_is_cancelled", secret.cancellable_is_cancelled) &&
         resolve(library, "g_object_unref", secret.object_unref) &&
         resolve(library, "g_object_add_weak_pointer", secret.object_add_weak_pointer) &&
         resolve(library, "g_main_context_iteration", secret.main_context_iteration) &&
         resolve(library, "g_error_free", secret.error_free) &&
         resolve(library, "g_free", secret.free) &&
         resolve(library, "g_list_free", secret.list_free) &&
         resolve(library, "g_hash_table_new", secret.hash_table_new) &&
         resolve(library, "g_hash_table_insert", secret.hash_table_insert) &&
         resolve(library, "g_hash_table_lookup", secret.hash_table_lookup) &&
         resolve(library, "g_hash_table_unref", secret.hash_table_unref) &&
         resolve(library, "g_str_hash", secret.str_hash) &&
         resolve(library, "g_str_equal", secret.str_equal) &&
         resolve(library, "g_cancellable_get_fd", secret.cancellable_get_fd) &&
         resolve(library, "g_cancellable_release_fd", secret.cancellable_release_fd) &&
         resolve(library, "g_initable_new", secret.initable_new) &&
         resolve(library, "g_socket_new_from_fd", secret.socket_new_from_fd) &&
         resolve(library, "g_socket_connection_factory_create_connection",
                 secret.socket_connection_create) &&
         resolve(library, "g_dbus_connection_new_sync", secret.connection_new_sync) &&
         resolve(library, "g_dbus_connection_set_exit_on_close",
                 secret.connection_set_exit_on_close) &&
         resolve(library, "g_type_register_static_simple", secret.type_register_static_simple) &&
         resolve(library, "g_object_set", secret.object_set) &&
         resolve(library, "g_dbus_proxy_get_connection", secret.proxy_get_connection) &&
         resolve(library, "g_dbus_proxy_get_object_path", secret.proxy_get_object_path) &&
         resolve(library, "g_dbus_proxy_get_name_owner", secret.proxy_get_name_owner);
}

// libsecret's own functions.
bool resolve_secret(void* library, SecretLibrary& secret) {
  // Every name is required: a libsecret that lacks one of them is turned down as a whole, so users
  // of the table need not test single fields.
  return resolve(library, "secret_service_get_type", secret.service_get_type) &&
         resolve(library, "secret_service_open_sync", secret.service_open_sync) &&
         resolve(library, "secret_service_search_sync", secret.service_search_sync) &&
         resolve(library, "secret_service_store_sync", secret.service_store_sync) &&
         resolve(library, "secret_collection_for_alias_sync", secret.collection_for_alias_sync) &&
         resolve(library, "secret_collection_get_label", secret.collection_get_label) &&
         resolve(library, "secret_collection_get_locked", secret.collection_get_locked) &&
         resolve(library, "secret_item_get_attributes", secret.item_get_attributes) &&
         resolve(library, "secret_item_get_locked", secret.item_get_locked) &&
         resolve(library, "secret_item_get_secret", secret.item_get_secret) &&
         resolve(library, "secret_item_delete_sync", secret.item_delete_sync) &&
         resolve(library, "secret_value_new", secret.value_new) &&
         resolve(library, "secret_value_get", secret.value_get) &&
         resolve(library, "secret_value_unref", secret.value_unref);
}

// Fills the table and hands out its address only once every pointer is resolved. It is meant to
// run once, through secret_library().
const SecretLibrary* load() {
  // Static because the returned pointer outlives this call; the braces start every field at null.
  static SecretLibrary secret{};
  // Never closed: GLib's type system and threads live as long as the process.
  // Its dependencies (GLib, GIO) are found through the same handle.
  void* library = dlopen(k_secret_soname, RTLD_NOW | RTLD_LOCAL);
  // Also taken when a dependency cannot be loaded: RTLD_NOW binds all functions up front, so such
  // a failure shows here and not in the middle of a keyring call.
  if (library == nullptr) {
    return nullptr;
  }
  // Kept out of SecretLibrary, as they are needed only for the set-up below.
  decltype(&g_log_set_default_handler) set_default_handler = nullptr;
  decltype(&g_log_set_writer_func) set_writer_func = nullptr;
  const bool complete = resolve(library, "g_log_set_default_handler", set_default_handler) &&
                        resolve(library, "g_log_set_writer_func", set_writer_func) &&
                        resolve_glib(library, secret) && resolve_secret(library, secret);
  if (!complete) {
    return nullptr;
  }
  // Installed after everything has resolved, so a failed load leaves GLib's logging as it was, and
  // before the caller can make any GLib call through the table. Both are needed: g_log() ends in
  // the default handler, g_log_structured() in the writer.
  set_default_handler(drop_message, nullptr);
  // GLib accepts a writer function only once per process, another reason why load() must not run
  // twice.
  set_writer_func(drop_structured_message, nullptr, nullptr);
  return &secret;
}

}  // namespace

const SecretLibrary* secret_library() {
  // The language runs this initializer once, with other threads waiting for it to finish. A
  // nullptr is remembered too: after a failed load, later calls return it again without another
  // dlopen, so a libsecret installed meanwhile is noticed only by a new process.
  static const SecretLibrary* const loaded = load();
  return loaded;
}

}  // namespace plivex::keyring

// SPDX-License-Identifier: MIT
#include "keyring/bus_connection.hpp"

#include <unistd.h>

#include <utility>

#include "keyring/bus_handshake.hpp"
#include "keyring/bus_relay.hpp"
#include "keyring/keyring_words.hpp"

namespace plivex::keyring {
namespace {

constexpr const char* k_service_name = "org.freedesktop.secrets";

// libsecret makes its proxy of the Secret Service on GLib's shared
// session-bus connection, which GIO connects and authenticates itself, with
// no bound on what it reads: its construction names the session bus type.
// A subclass whose construction then names this keyring's connection
// instead has libsecret do everything else as it would. The connection to
// name is handed over here, for the one construction at a time the keyring
// makes (always on the same thread).
const SecretLibrary* g_library = nullptr;
GDBusConnection* g_connection_for_next_service = nullptr;
GObject* (*g_libsecret_constructor)(GType, guint, GObjectConstructParam*) = nullptr;

GObject* construct_on_own_connection(GType type, guint count, GObjectConstructParam* properties) {
  GObject* service = g_libsecret_constructor(type, count, properties);
  // Still under construction, where libsecret sets these properties too.
  g_library->object_set(service, "g-bus-type", G_BUS_TYPE_NONE, "g-connection",
                        g_connection_for_next_service, nullptr);
  return service;
}

void init_service_class(gpointer service_class, gpointer) {
  auto* object_class = static_cast<GObjectClass*>(service_class);
  g_libsecret_constructor = object_class->constructor;
  object_class->constructor = construct_on_own_connection;
}

GType service_on_own_connection_type(const SecretLibrary& library) {
  static const GType type = [&library] {
    g_library = &library;
    return library.type_register_static_simple(
        library.service_get_type(), "PlivexOwnConnectionSecretService", sizeof(SecretServiceClass),
        init_service_class, sizeof(SecretService), nullptr, static_cast<GTypeFlags>(0));
  }();
  return type;
}

// A GError's words, the error freed.
std::string words_of(const SecretLibrary& library, GError* error) {
  std::string words = error != nullptr && error->message != nullptr
                          ? std::string(error->message)
                          : keyring_words(KeyringWord::unknown_error);
  if (error != nullptr) {
    library.error_free(error);
  }
  return words;
}

// A D-Bus connection on GIO's end of the relay; nullptr with `failure` set.
GDBusConnection* connection_on(const SecretLibrary& library, BusRelay& relay,
                               GCancellable* cancellable, std::string& failure) {
  const int fd = relay.take_gio_fd();
  GError* error = nullptr;
  GSocket* socket = library.socket_new_from_fd(fd, &error);
  if (socket == nullptr) {
    ::close(fd);
    failure = words_of(library, error);
    return nullptr;
  }
  GSocketConnection* stream = library.socket_connection_create(socket);
  library.object_unref(socket);
  // Authenticated already: GIO only says Hello to the bus.
  GDBusConnection* bus = library.connection_new_sync(
      reinterpret_cast<GIOStream*>(stream), nullptr, G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION,
      nullptr, cancellable, &error);
  library.object_unref(stream);
  if (bus == nullptr) {
    failure = words_of(library, error);
  }
  return bus;
}

// The Secret Service's proxy on `bus`, made by libsecret as its own are but
// on this connection; nullptr with `failure` set.
SecretService* service_on(const SecretLibrary& library, GDBusConnection* bus,
                          GCancellable* cancellable, std::string& failure) {
  GError* error = nullptr;
  g_connection_for_next_service = bus;
  // libsecret's construction names the service, its path and interface
  // itself (named here too, they would be set twice and the first leak).
  auto* service = static_cast<SecretService*>(library.initable_new(
      service_on_own_connection_type(library), cancellable, &error, "flags", SECRET_SERVICE_NONE,
      nullptr));
  g_connection_for_next_service = nullptr;
  if (service == nullptr) {
    failure = keyring_words(KeyringWord::no_secret_service, words_of(library, error));
    return nullptr;
  }
  // Never GLib's shared connection, which nothing bounds.
  if (library.proxy_get_connection(reinterpret_cast<GDBusProxy*>(service)) != bus) {
    library.object_unref(service);
    failure = keyring_words(KeyringWord::not_on_own_connection);
    return nullptr;
  }
  // The proxy is made even when nothing owns the name and none could be
  // started for it: without an owner there is no Secret Service.
  gchar* owner = library.proxy_get_name_owner(reinterpret_cast<GDBusProxy*>(service));
  if (owner == nullptr) {
    library.object_unref(service);
    failure = keyring_words(KeyringWord::nothing_provides, k_service_name);
    return nullptr;
  }
  library.free(owner);
  return service;
}

}  // namespace

std::unique_ptr<ServiceConnection> ServiceConnection::open(const SecretLibrary& library,
                                                           const std::string& address,
                                                           GCancellable* cancellable,
                                                           std::chrono::milliseconds wait,
                                                           std::string& failure) {
  const int stop_fd = library.cancellable_get_fd(cancellable);
  const BusSocket socket = authenticated_bus_socket(address, stop_fd, wait);
  if (stop_fd >= 0) {
    library.cancellable_release_fd(cancellable);
  }
  if (socket.fd < 0) {
    failure = keyring_words(KeyringWord::cannot_reach_bus, socket.failure);
    return nullptr;
  }
  std::unique_ptr<BusRelay> relay = BusRelay::start(socket.fd, failure);
  if (!relay) {
    failure = keyring_words(KeyringWord::cannot_reach_bus, failure);
    return nullptr;
  }
  GDBusConnection* bus = connection_on(library, *relay, cancellable, failure);
  if (bus == nullptr) {
    failure =
        keyring_words(KeyringWord::cannot_reach_bus, relay->cut_off_reason().value_or(failure));
    return nullptr;
  }
  SecretService* service = service_on(library, bus, cancellable, failure);
  if (service == nullptr) {
    if (auto reason = relay->cut_off_reason()) {
      failure = std::move(*reason);
    }
    library.object_unref(bus);
    return nullptr;
  }
  return std::unique_ptr<ServiceConnection>(
      new ServiceConnection(library, std::move(relay), bus, service));
}

ServiceConnection::ServiceConnection(const SecretLibrary& library, std::unique_ptr<BusRelay> relay,
                                     GDBusConnection* bus, SecretService* service)
    : m_library(library), m_relay(std::move(relay)), m_bus(bus), m_service(service) {}

ServiceConnection::~ServiceConnection() {
  m_library.object_unref(m_service);
  // libsecret's proxies let go of the connection only once GLib's main
  // context has run their clean-up, which nothing else here runs.
  m_library.object_add_weak_pointer(reinterpret_cast<GObject*>(m_bus),
                                    reinterpret_cast<gpointer*>(&m_bus));
  m_library.object_unref(m_bus);
  while (m_bus != nullptr && m_library.main_context_iteration(nullptr, FALSE) != FALSE) {
  }
  m_relay.reset();  // its socket closed, GIO's end reads the end of it
}

std::optional<std::string> ServiceConnection::cut_off_reason() const {
  return m_relay->cut_off_reason();
}

}  // namespace plivex::keyring

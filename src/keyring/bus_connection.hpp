// SPDX-License-Identifier: MIT
#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "keyring/secret_library.hpp"

namespace plivex::keyring {

class BusRelay;

// The session bus and the Secret Service on it, on a connection of this
// keyring's own rather than GLib's shared one: authenticated here
// (authenticated_bus_socket) and carried through a BusRelay, so that neither
// the handshake nor anything the bus sends later can make GIO read or hold
// without bound. Connection and service go with this object.
class ServiceConnection {
 public:
  // Opens it within an exchange that `cancellable` (cancelled by a watchdog
  // at `wait`) bounds; nullptr, with `failure` set, when there is no Secret
  // Service to reach.
  static std::unique_ptr<ServiceConnection> open(const SecretLibrary& library,
                                                 const std::string& address,
                                                 GCancellable* cancellable,
                                                 std::chrono::milliseconds wait,
                                                 std::string& failure);
  ~ServiceConnection();
  ServiceConnection(const ServiceConnection&) = delete;
  ServiceConnection& operator=(const ServiceConnection&) = delete;

  SecretService* service() const { return m_service; }
  // Why the bus was cut off for what it sent, if it was.
  std::optional<std::string> cut_off_reason() const;

 private:
  ServiceConnection(const SecretLibrary& library, std::unique_ptr<BusRelay> relay,
                    GDBusConnection* bus, SecretService* service);

  const SecretLibrary& m_library;
  std::unique_ptr<BusRelay> m_relay;
  GDBusConnection* m_bus;
  SecretService* m_service;
};

}  // namespace plivex::keyring

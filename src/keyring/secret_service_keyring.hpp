// SPDX-License-Identifier: MIT
#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "keyring/keyring.hpp"

namespace plivex::keyring {

class ServiceConnection;

// How long a lookup waits for the Secret Service (connecting included):
// past it, the run goes on as if nothing were stored.
inline constexpr std::chrono::milliseconds k_lookup_wait{1000};
// How long storing or removing waits: the user asked for it and is waiting.
inline constexpr std::chrono::milliseconds k_change_wait{10'000};

// The keyring behind the Secret Service API (GNOME Keyring, KWallet,
// KeePassXC), reached through libsecret on the session bus, on a connection
// of its own whose traffic is bounded (see ServiceConnection). Nothing is
// loaded or connected before the first call, and nothing at all without a
// session bus. Nothing here ever asks the keyring to prompt: a locked
// keyring counts as unavailable. Once connecting or a change has failed, or
// any call has gone unanswered past its wait, the keyring counts as
// unavailable for the rest of the run, so that a run waits at most once.
class SecretServiceKeyring : public Keyring {
 public:
  // A keyring on the session bus at `bus_address` (see session_bus_address);
  // std::nullopt when there is none.
  explicit SecretServiceKeyring(std::optional<std::string> bus_address);
  ~SecretServiceKeyring() override;
  SecretServiceKeyring(const SecretServiceKeyring&) = delete;
  SecretServiceKeyring& operator=(const SecretServiceKeyring&) = delete;

  std::optional<std::string> default_account(std::string_view origin) override;
  StoredPassword find_password(std::string_view origin, std::string_view email,
                               std::string& password) override;
  std::variant<StoredIn, Unavailable> destination() override;
  std::variant<StoredIn, Unavailable> store(std::string_view origin, std::string_view email,
                                            std::string_view password) override;
  std::variant<Removed, Unavailable> remove(std::string_view origin,
                                            std::optional<std::string_view> email) override;

 private:
  class Exchange;

  std::optional<std::string> m_bus_address;
  std::unique_ptr<ServiceConnection> m_connection;
  std::optional<Unavailable> m_unavailable;

  // An exchange bounded by `wait`; nullptr, with m_unavailable set, when the
  // keyring cannot be reached at all (no bus, no libsecret, an earlier
  // failure).
  std::unique_ptr<Exchange> begin(std::chrono::milliseconds wait);
  // The connection, opened on first use within the exchange; nullptr, with
  // m_unavailable set, when there is none.
  ServiceConnection* connect(Exchange& exchange);
  // The keyring's default collection: where it is stored and its object path.
  std::variant<StoredIn, Unavailable> default_collection(Exchange& exchange,
                                                         ServiceConnection& connection,
                                                         std::string& path);
  // Records why an exchange failed and gives it back.
  Unavailable fail(Exchange& exchange, std::string reason);
};

}  // namespace plivex::keyring

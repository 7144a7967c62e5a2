// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>

namespace plivex::keyring {

// The address of the session bus that the Secret Service is reached on:
// `bus_address` (DBUS_SESSION_BUS_ADDRESS) when set, else the socket "bus"
// in `runtime_dir` (XDG_RUNTIME_DIR) when there is one there; std::nullopt
// when there is no session bus, so that nothing needs loading or waiting for.
std::optional<std::string> session_bus_address(const std::optional<std::string>& bus_address,
                                               const std::optional<std::string>& runtime_dir);

}  // namespace plivex::keyring

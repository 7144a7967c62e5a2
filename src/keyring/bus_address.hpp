// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plivex::keyring {

// A Unix socket a D-Bus address names: a path, or a name in the abstract
// namespace; with the server's GUID when the address gives one.
struct UnixBusEndpoint {
  std::string path;
  bool abstract = false;
  std::optional<std::string> guid;

  bool operator==(const UnixBusEndpoint&) const = default;
};

// The Unix sockets of a D-Bus address ("unix:path=/run/user/1000/bus",
// "unix:abstract=/tmp/dbus-x,guid=...;unix:path=..."), in the order given,
// values %-unescaped. Entries of other transports (tcp, unixexec, ...) and
// malformed ones are left out.
std::vector<UnixBusEndpoint> unix_endpoints(std::string_view address);

}  // namespace plivex::keyring

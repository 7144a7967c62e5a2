// SPDX-License-Identifier: MIT
#include "keyring/session_bus.hpp"

#include <sys/stat.h>

#include <cstdio>

namespace plivex::keyring {
namespace {

// A value in a D-Bus address: bytes other than these are written %XX.
bool is_plain_address_byte(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-' ||
         c == '_' || c == '/' || c == '.' || c == '*';
}

std::string escape_address_value(const std::string& value) {
  std::string escaped;
  for (const char c : value) {
    if (is_plain_address_byte(c)) {
      escaped += c;
    } else {
      char hex[4];
      std::snprintf(hex, sizeof hex, "%%%02X", static_cast<unsigned char>(c));
      escaped += hex;
    }
  }
  return escaped;
}

}  // namespace

std::optional<std::string> session_bus_address(const std::optional<std::string>& bus_address,
                                               const std::optional<std::string>& runtime_dir) {
  if (bus_address && !bus_address->empty()) {
    return bus_address;
  }
  // Where systemd and dbus-broker put the user's bus; GLib looks there too.
  if (!runtime_dir || runtime_dir->empty() || runtime_dir->front() != '/') {
    return std::nullopt;
  }
  const std::string socket = *runtime_dir + "/bus";
  struct stat status {};
  if (::stat(socket.c_str(), &status) != 0 || !S_ISSOCK(status.st_mode)) {
    return std::nullopt;
  }
  return "unix:path=" + escape_address_value(socket);
}

}  // namespace plivex::keyring

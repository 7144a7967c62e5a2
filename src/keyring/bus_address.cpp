// SPDX-License-Identifier: MIT
#include "keyring/bus_address.hpp"

#include <charconv>

namespace plivex::keyring {
namespace {

// A value with its %XX escapes undone; std::nullopt for a broken escape.
std::optional<std::string> unescaped(std::string_view value) {
  std::string out;
  for (std::size_t i = 0; i < value.size(); ++i) {
    if (value[i] != '%') {
      out += value[i];
      continue;
    }
    unsigned byte = 0;
    const char* digits = value.data() + i + 1;
    if (i + 2 >= value.size() || std::from_chars(digits, digits + 2, byte, 16).ptr != digits + 2) {
      return std::nullopt;
    }
    out += static_cast<char>(byte);
    i += 2;
  }
  return out;
}

// One "unix:key=value,..." entry; std::nullopt for any other.
std::optional<UnixBusEndpoint> unix_endpoint(std::string_view entry) {
  constexpr std::string_view k_unix = "unix:";
  if (!entry.starts_with(k_unix)) {
    return std::nullopt;
  }
  entry.remove_prefix(k_unix.size());
  UnixBusEndpoint endpoint;
  bool named = false;
  while (!entry.empty()) {
    const std::size_t comma = entry.find(',');
    const std::string_view pair = entry.substr(0, comma);
    entry.remove_prefix(comma == std::string_view::npos ? entry.size() : comma + 1);
    const std::size_t equals = pair.find('=');
    if (equals == std::string_view::npos) {
      return std::nullopt;
    }
    const std::string_view key = pair.substr(0, equals);
    auto value = unescaped(pair.substr(equals + 1));
    if (!value) {
      return std::nullopt;
    }
    if (key == "path" || key == "abstract") {
      endpoint.path = std::move(*value);
      endpoint.abstract = key == "abstract";
      named = true;
    } else if (key == "guid") {
      endpoint.guid = std::move(*value);
    }
  }
  if (!named || endpoint.path.empty()) {
    return std::nullopt;
  }
  return endpoint;
}

}  // namespace

std::vector<UnixBusEndpoint> unix_endpoints(std::string_view address) {
  std::vector<UnixBusEndpoint> endpoints;
  while (!address.empty()) {
    const std::size_t semicolon = address.find(';');
    if (auto endpoint = unix_endpoint(address.substr(0, semicolon))) {
      endpoints.push_back(std::move(*endpoint));
    }
    address.remove_prefix(semicolon == std::string_view::npos ? address.size() : semicolon + 1);
  }
  return endpoints;
}

}  // namespace plivex::keyring

// SPDX-License-Identifier: MIT
#include <string_view>

#include "fuzz_targets.hpp"
#include "keyring/bus_traffic.hpp"

namespace plivex::fuzz {

void fuzz_bus_traffic(const std::uint8_t* data, std::size_t size) {
  if (size == 0) {
    return;
  }
  // The first byte chooses the chunks the rest is read in, as a socket
  // might cut it.
  const std::size_t chunk = std::size_t{data[0]} % 64 + 1;
  const std::string_view sent(reinterpret_cast<const char*>(data) + 1, size - 1);
  keyring::BusTraffic whole;
  const auto at_once = whole.take(sent);
  keyring::BusTraffic pieces;
  std::optional<std::string> in_pieces;
  for (std::size_t at = 0; at < sent.size() && !in_pieces; at += chunk) {
    in_pieces = pieces.take(sent.substr(at, chunk));
  }
  require(at_once == in_pieces, "the verdict does not depend on how the bytes are cut");
  require(!at_once || at_once->starts_with("the session bus sent "),
          "a refusal says what the bus sent");
}

}  // namespace plivex::fuzz

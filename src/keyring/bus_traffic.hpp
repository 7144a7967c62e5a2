// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace plivex::keyring {

// What the session bus may send this process in a run: no message larger
// than a Secret Service's answer needs (4 MiB hold the object paths of some
// 70,000 items), and not more than a few such in all, so that neither a
// message nor a flood of them (signals pile up unread) can take memory
// without bound.
inline constexpr std::size_t k_largest_bus_message = std::size_t{4} << 20;
inline constexpr std::uint64_t k_most_bus_bytes = std::uint64_t{16} << 20;
inline constexpr std::size_t k_most_bus_messages = 8192;

// Follows the D-Bus messages the bus sends, from the first byte after the
// authentication, by their headers' lengths alone, and says when they break
// the bounds above or the framing itself.
class BusTraffic {
 public:
  // Takes the next bytes the bus sent; why the bus must be cut off, or
  // std::nullopt while it stays within bounds.
  std::optional<std::string> take(std::string_view bytes);

 private:
  // Judges a message's fixed header; why it is refused, or std::nullopt.
  std::optional<std::string> begin_message();

  std::array<unsigned char, 16> m_header{};
  std::size_t m_header_filled = 0;
  std::uint64_t m_left_of_message = 0;  // after its fixed header
  std::uint64_t m_bytes = 0;
  std::size_t m_messages = 0;
};

}  // namespace plivex::keyring

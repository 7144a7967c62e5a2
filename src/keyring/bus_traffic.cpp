// SPDX-License-Identifier: MIT
#include "keyring/bus_traffic.hpp"

#include <algorithm>

#include "keyring/keyring_words.hpp"

namespace plivex::keyring {
namespace {

// A header's 32-bit number at `at`, in the message's byte order.
std::uint64_t number_at(const std::array<unsigned char, 16>& header, std::size_t at,
                        bool little_endian) {
  std::uint64_t value = 0;
  for (std::size_t i = 0; i < 4; ++i) {
    const std::size_t byte = little_endian ? at + 3 - i : at + i;
    value = value * 256 + header[byte];
  }
  return value;
}

}  // namespace

std::optional<std::string> BusTraffic::take(std::string_view bytes) {
  m_bytes += bytes.size();
  if (m_bytes > k_most_bus_bytes) {
    return keyring_words(KeyringWord::too_many_bytes, k_most_bus_bytes >> 20);
  }
  while (!bytes.empty()) {
    if (m_left_of_message > 0) {
      const std::uint64_t skipped = std::min<std::uint64_t>(m_left_of_message, bytes.size());
      m_left_of_message -= skipped;
      bytes.remove_prefix(static_cast<std::size_t>(skipped));
      continue;
    }
    const std::size_t copied = std::min(m_header.size() - m_header_filled, bytes.size());
    std::copy_n(bytes.begin(), copied, m_header.begin() + static_cast<std::ptrdiff_t>(m_header_filled));
    m_header_filled += copied;
    bytes.remove_prefix(copied);
    if (m_header_filled == m_header.size()) {
      m_header_filled = 0;
      if (auto refusal = begin_message()) {
        return refusal;
      }
    }
  }
  return std::nullopt;
}

std::optional<std::string> BusTraffic::begin_message() {
  // The fixed header: byte order, type, flags, version, the body's length,
  // the serial, then the length of the header fields' array, which is
  // padded to 8 before the body.
  const unsigned char order = m_header[0];
  if (order != 'l' && order != 'B') {
    return keyring_words(KeyringWord::not_d_bus);
  }
  const bool little_endian = order == 'l';
  const std::uint64_t body = number_at(m_header, 4, little_endian);
  const std::uint64_t fields = number_at(m_header, 12, little_endian);
  const std::uint64_t whole = (m_header.size() + fields + 7) / 8 * 8 + body;
  if (whole > k_largest_bus_message) {
    return keyring_words(KeyringWord::message_too_large, k_largest_bus_message >> 20);
  }
  if (++m_messages > k_most_bus_messages) {
    return keyring_words(KeyringWord::too_many_messages, k_most_bus_messages);
  }
  m_left_of_message = whole - m_header.size();
  return std::nullopt;
}

}  // namespace plivex::keyring

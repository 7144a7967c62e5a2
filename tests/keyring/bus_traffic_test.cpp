// SPDX-License-Identifier: MIT
#include "keyring/bus_traffic.hpp"

#include <cstdint>
#include <string>

#include <gtest/gtest.h>

namespace plivex::keyring {
namespace {

// A message's fixed header, little-endian: its body's length and its header
// fields' length.
std::string header(std::uint32_t body, std::uint32_t fields) {
  std::string bytes = {'l', 4, 0, 1};
  for (const std::uint32_t value : {body, std::uint32_t{7}, fields}) {
    for (int shift = 0; shift < 32; shift += 8) {
      bytes += static_cast<char>((value >> shift) & 0xff);
    }
  }
  return bytes;
}

// The whole message: the fields and the body as zeros after the header.
std::string message(std::uint32_t body, std::uint32_t fields) {
  return header(body, fields) + std::string((fields + 7) / 8 * 8 + body, '\0');
}

TEST(BusTraffic, FollowsMessagesByTheirLengthsWhateverTheChunks) {
  BusTraffic traffic;
  const std::string two = message(100, 13) + message(0, 8);
  // A byte at a time, so that headers are cut anywhere.
  for (const char byte : two) {
    ASSERT_EQ(traffic.take(std::string(1, byte)), std::nullopt);
  }
  // Big-endian too.
  std::string big = header(0, 0);
  big[0] = 'B';
  EXPECT_EQ(traffic.take(big), std::nullopt);
}

TEST(BusTraffic, RefusesWhatBreaksTheBounds) {
  struct Case {
    const char* name;
    std::string sent;
    std::string want;
  };
  const std::uint32_t largest = k_largest_bus_message;
  const Case cases[] = {
      {"not D-Bus", "GET / HTTP/1.1\r\n", "the session bus sent something that is not D-Bus"},
      {"a message past the largest", header(largest, 0),
       "the session bus sent a message larger than 4 MiB"},
      {"lengths that overflow 32 bits", header(0xffffffff, 0xffffffff),
       "the session bus sent a message larger than 4 MiB"},
  };
  for (const Case& c : cases) {
    BusTraffic traffic;
    EXPECT_EQ(traffic.take(c.sent), c.want) << c.name;
  }
  // At the largest, taken; but not without end.
  BusTraffic traffic;
  const std::string at_largest = message(largest - 16, 0);
  EXPECT_EQ(traffic.take(at_largest), std::nullopt);
  std::optional<std::string> refused;
  for (int i = 0; i < 5 && !refused; ++i) {
    refused = traffic.take(at_largest);
  }
  EXPECT_EQ(refused, "the session bus sent more than 16 MiB");
  // Nor a flood of small ones.
  BusTraffic counted;
  const std::string small = header(0, 0);
  for (std::size_t i = 0; i < k_most_bus_messages; ++i) {
    ASSERT_EQ(counted.take(small), std::nullopt);
  }
  EXPECT_EQ(counted.take(small), "the session bus sent more than 8192 messages");
}

}  // namespace
}  // namespace plivex::keyring

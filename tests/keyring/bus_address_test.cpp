// SPDX-License-Identifier: MIT
#include "keyring/bus_address.hpp"

#include <gtest/gtest.h>

namespace plivex::keyring {
namespace {

// Feeds address strings to unix_endpoints and compares the whole returned list, so the order and
// the number of endpoints count as well as their fields. An endpoint holds the socket's name,
// whether it is abstract, and the guid if the entry gave one; %20 and %2c must come back as a
// space and a comma.
TEST(UnixEndpoints, TheUnixSocketsOfAnAddressInOrder) {
  struct Case {
    const char* address;
    std::vector<UnixBusEndpoint> want;
  };
  const Case cases[] = {
      {"unix:path=/run/user/1000/bus", {{"/run/user/1000/bus", false, std::nullopt}}},
      {"unix:abstract=/tmp/dbus-XyZ,guid=0123abcd", {{"/tmp/dbus-XyZ", true, "0123abcd"}}},
      {"unix:path=/tmp/a%20b%2c,guid=1", {{"/tmp/a b,", false, "1"}}},
      {"tcp:host=localhost,port=1;unix:path=/b", {{"/b", false, std::nullopt}}},
      {"unix:path=/a;unix:abstract=b", {{"/a", false, std::nullopt}, {"b", true, std::nullopt}}},
      // Left out: other transports, keys without a socket, broken escapes.
      {"unixexec:path=/bin/sh", {}},
      {"unix:tmpdir=/tmp", {}},
      {"unix:path=/a%2", {}},
      {"unix:path", {}},
      {"unix:path=", {}},
      {"", {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(unix_endpoints(c.address), c.want) << c.address;
  }
}

}  // namespace
}  // namespace plivex::keyring

// SPDX-License-Identifier: MIT
#include "keyring/session_bus.hpp"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

#include <gtest/gtest.h>

#include "support/temp_dir.hpp"

namespace plivex::keyring {
namespace {

using plivex::testing::TempDir;

// A Unix socket bound at `path`, as a bus daemon leaves one.
class BoundSocket {
 public:
  // Creates the socket and binds it, which puts a socket file at `path`. Nothing listens on it or
  // accepts, so a lookup that finds it has to go by the file's kind and not by a working
  // connection.
  explicit BoundSocket(const std::filesystem::path& path)
      : m_fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // Copying one byte less than the array holds leaves the last byte at the zero set by
    // `address{}`, so the path stays terminated.
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    if (m_fd < 0 ||
        ::bind(m_fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
      throw std::runtime_error("cannot bind " + path.string());
    }
  }
  // Closing the descriptor does not remove the socket file from the folder.
  ~BoundSocket() { ::close(m_fd); }
  // A copy would hold the same descriptor and close it a second time.
  BoundSocket(const BoundSocket&) = delete;
  BoundSocket& operator=(const BoundSocket&) = delete;

 private:
  int m_fd;
};

TEST(SessionBusAddress, TheVariableElseTheRuntimeFoldersSocketElseNone) {
  const TempDir with_bus;
  // Declared after its folder, so it is destroyed first: the descriptor is closed before
  // `with_bus` goes.
  const BoundSocket bus(with_bus / "bus");
  const TempDir file_named_bus;
  // A regular file with the right name, to show that existing at that path is not enough.
  plivex::testing::write_file(file_named_bus / "bus", "");
  const TempDir spaced;
  std::filesystem::create_directory(spaced / "a b");
  const BoundSocket spaced_bus(spaced / "a b" / "bus");
  const TempDir empty;
  struct Case {
    const char* name;
    std::optional<std::string> bus_address;
    std::optional<std::string> runtime_dir;
    std::optional<std::string> want;
  };
  // The first row gives both inputs, and its folder does hold a socket, so it proves the order of
  // precedence. An empty variable counts as unset. In the escaped row the space, byte 0x20,
  // becomes `%20`, while the slashes stay as they are.
  const Case cases[] = {
      {"the variable wins", "unix:path=/x", with_bus.path().string(), "unix:path=/x"},
      {"the variable, taken as it is", "unix:abstract=/tmp/dbus-1,guid=9", std::nullopt,
       "unix:abstract=/tmp/dbus-1,guid=9"},
      {"an empty variable: the runtime folder's socket", "", with_bus.path().string(),
       "unix:path=" + (with_bus / "bus").string()},
      {"no variable: the runtime folder's socket", std::nullopt, with_bus.path().string(),
       "unix:path=" + (with_bus / "bus").string()},
      {"a name outside the plain bytes is escaped", std::nullopt, (spaced / "a b").string(),
       "unix:path=" + spaced.path().string() + "/a%20b/bus"},
      {"a file named bus is no bus", std::nullopt, file_named_bus.path().string(), std::nullopt},
      {"no socket", std::nullopt, empty.path().string(), std::nullopt},
      {"a relative runtime folder", std::nullopt, "run", std::nullopt},
      {"nothing at all", std::nullopt, std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(session_bus_address(c.bus_address, c.runtime_dir), c.want) << c.name;
  }
}

}  // namespace
}  // namespace plivex::keyring

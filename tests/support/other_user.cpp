// SPDX-License-Identifier: MIT
#include "support/other_user.hpp"

#include <pwd.h>
#include <unistd.h>

namespace plivex::testing {

// Hands files to the user nobody, looked up by name on each call; changing a file's owner normally
// needs root.
bool can_give_to_nobody() { return ::geteuid() == 0 && ::getpwnam("nobody") != nullptr; }

bool give_to_nobody(const std::filesystem::path& path) {
  const passwd* nobody = ::getpwnam("nobody");
  return nobody != nullptr && ::lchown(path.c_str(), nobody->pw_uid, nobody->pw_gid) == 0;
}

}  // namespace plivex::testing

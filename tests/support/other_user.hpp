// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>

namespace plivex::testing {

// Whether files can be handed to another user here: running as root, with a
// user nobody.
bool can_give_to_nobody();

// Gives `path` itself (a link, not what it leads to) to the user nobody;
// false when that fails.
bool give_to_nobody(const std::filesystem::path& path);

}  // namespace plivex::testing

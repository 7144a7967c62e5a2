// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/environment.hpp"

namespace plivex::app {

// The variables a .env file defines, in file order. Understands KEY=VALUE
// lines, blank lines, "#" comments, an "export " prefix, and single- or
// double-quoted values (\n, \" and \\ are escapes inside double quotes). A
// line it cannot read is skipped.
std::vector<std::pair<std::string, std::string>> parse_dotenv(std::string_view content);

// The first ".env" file in `start` or one of its parents, up to the root.
std::optional<std::filesystem::path> find_dotenv(const std::filesystem::path& start);

// Loads the first .env file found from `start` upwards into the environment;
// variables already set keep their values. A missing file is no error.
void load_dotenv(const std::filesystem::path& start, Environment& environment);

}  // namespace plivex::app

// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace plivex::config {

// The configuration file's name, resolved against the working directory.
inline constexpr const char* CONFIG_FILE = "config.json";

// The configuration when the file holds none: {"theme": "fallout"}.
nlohmann::ordered_json default_config();

// Reads the configuration file. A missing, unreadable or unparseable file, or
// one whose content is not a JSON object, gives the default configuration.
nlohmann::ordered_json load_config(const std::filesystem::path& path = CONFIG_FILE);

// The one-line form the file is written in: ", " between members, ": " after
// names, no indent, no final line break, non-ASCII escaped as \uXXXX.
std::string config_text(const nlohmann::ordered_json& config);

// Replaces the configuration file with `config` in one step (a temporary file
// in the same directory, then a rename). Gives the error's description when
// the file cannot be written.
std::optional<std::string> save_config(const nlohmann::ordered_json& config,
                                       const std::filesystem::path& path = CONFIG_FILE);

}  // namespace plivex::config

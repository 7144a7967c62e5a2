// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "files/write_result.hpp"

namespace plivex::config {

// The configuration file's name, resolved against the working directory.
inline constexpr const char* CONFIG_FILE = "config.json";

// Largest configuration file read, and its deepest nesting of arrays and
// objects; a file beyond either is treated as invalid.
inline constexpr std::size_t k_max_config_bytes = std::size_t{1} << 20;
inline constexpr std::size_t k_max_config_depth = 64;

// The configuration when the file holds none: {"theme": "fallout"}.
nlohmann::ordered_json default_config();

// Reads a configuration file's members: std::nullopt for a missing,
// unreadable or unparseable file, one that is not a regular file, is larger
// than k_max_config_bytes or nests deeper than k_max_config_depth, or whose
// content is not a JSON object. A number beyond a double's range spoils no
// more than itself: it is held as its digits (a JSON binary value), which no
// setting takes and config_text writes back as they were.
std::optional<nlohmann::ordered_json> read_config_file(const std::filesystem::path& path);

// The members of a configuration file's text, as read_config_file reads
// them; std::nullopt for anything but a JSON object nested at most
// k_max_config_depth deep.
std::optional<nlohmann::ordered_json> parse_config_text(std::string_view text);

// Reads the configuration file as read_config_file does; a file that gives
// no members gives the default configuration.
nlohmann::ordered_json load_config(const std::filesystem::path& path = CONFIG_FILE);

// The one-line form the file is written in: ", " between members, ": " after
// names, no indent, no final line break, non-ASCII escaped as \uXXXX; a
// number held as its digits is written as them.
std::string config_text(const nlohmann::ordered_json& config);

// Replaces the configuration file with `config` in one step (see
// files::replace_file: a rewritten file keeps its mode, and another user's
// link in a shared folder is not followed). Something other than a regular
// file in its place (a FIFO, a device, a folder) is left as it is, and is a
// failure.
files::WriteResult save_config(const nlohmann::ordered_json& config,
                               const std::filesystem::path& path = CONFIG_FILE);

// The member holding the weekly target of the summary, in hours (a number).
inline constexpr const char* WEEKLY_TARGET_MEMBER = "weekly_target_hours";

}  // namespace plivex::config

// SPDX-License-Identifier: MIT
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/environment.hpp"

namespace plivex::app {

class Messages;

// The only variables a .env file may set: everything else in it is ignored,
// so that a file in some parent directory cannot steer the libraries
// (OPENSSL_CONF, SSLKEYLOGFILE, HTTPS_PROXY, ...).
inline constexpr std::string_view k_dotenv_variables[] = {"PLIVEX_EMAIL", "PLIVEX_PASSWORD"};

// Largest .env file read.
inline constexpr std::size_t k_max_dotenv_bytes = std::size_t{1} << 20;

// The variables a .env file defines, in file order. Understands KEY=VALUE
// lines, blank lines, "#" comments, an "export " prefix, and single- or
// double-quoted values (\n, \" and \\ are escapes inside double quotes). A
// byte-order mark at the start is skipped; a line it cannot read is skipped.
std::vector<std::pair<std::string, std::string>> parse_dotenv(std::string_view content);

// The first ".env" entry, of whatever kind, in `start` or one of its parents,
// up to the root.
std::optional<std::filesystem::path> find_dotenv(const std::filesystem::path& start);

// Why a .env file that was found is not read.
struct DotenvRefusal {
  std::filesystem::path path;
  std::string reason;  // "writable by group or others", "Permission denied", ...
};

// Why a file with this status may not supply credentials to `user`: not a
// regular file, owned by someone other than `user` or root, or writable by
// group or others; std::nullopt when it may.
std::optional<std::string> dotenv_refusal_reason(const struct stat& status, uid_t user);

// What loading a .env file has to tell the user.
struct DotenvWarnings {
  std::optional<DotenvRefusal> refusal;  // the file found was not read
  // The file read, when it holds PLIVEX_PASSWORD and group or others may
  // read it: it is still used, since refusing it would break working set-ups.
  std::optional<std::filesystem::path> readable_by_others;
};

// Loads PLIVEX_EMAIL and PLIVEX_PASSWORD from the first .env file found from
// `start` upwards into `environment`; variables already set keep their
// values. A missing file is no error; a file that `user` should not trust or
// cannot read is not used, and the refusal is given back.
DotenvWarnings load_dotenv(const std::filesystem::path& start, Environment& environment,
                           uid_t user);

// The command that keeps others from reading the .env file at `path`, ready
// to paste into a shell: "chmod 600 PATH".
std::string chmod_command(const std::filesystem::path& path);

// Says what loading the .env file found wrong, one line each.
void say_dotenv_warnings(const DotenvWarnings& warnings, Messages& messages);

}  // namespace plivex::app

// SPDX-License-Identifier: MIT
#pragma once

#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace plivex::files {

// Why a file is not to be read, judged from its status; std::nullopt to read it.
using FileJudge = std::function<std::optional<std::string>(const struct stat&)>;

// A whole small file, or why it was not read.
struct WholeFile {
  std::string content;
  std::optional<std::string> refusal;  // the judge's reason or the system's error
};

// Reads the file at `path` whole. It is opened without blocking (a FIFO in
// its place cannot hold the caller up) and judged on the opened file, so it
// cannot be swapped after the judging; its content goes into one buffer of
// the file's size, never grown, and a buffer not handed over is wiped, so a
// secret in the file leaves no stray copy.
WholeFile read_whole_file(const std::filesystem::path& path, const FileJudge& judge);

}  // namespace plivex::files

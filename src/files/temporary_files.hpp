// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace plivex::files {

// Registers a half-written temporary file for as long as it lives, so that a
// signal ending the process removes it (see remove_temporary_files).
class TemporaryFileGuard {
 public:
  explicit TemporaryFileGuard(const std::string& path);
  ~TemporaryFileGuard();
  TemporaryFileGuard(const TemporaryFileGuard&) = delete;
  TemporaryFileGuard& operator=(const TemporaryFileGuard&) = delete;

 private:
  int m_slot;
};

// Removes every registered temporary file. Async-signal-safe: for the
// handlers of signals that end the process.
void remove_temporary_files();

}  // namespace plivex::files

// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <utility>

namespace plivex::files {

// How writing a file went: written, or failed for a reason given in the
// words the user is shown ("No space left on device: 'out.csv'").
class WriteResult {
 public:
  // The file was written.
  static WriteResult written() { return WriteResult(); }
  // The file was not written, for `reason`.
  static WriteResult failed(std::string reason) {
    WriteResult result;
    result.m_reason = std::move(reason);
    return result;
  }

  bool ok() const { return !m_reason; }
  bool operator==(const WriteResult&) const = default;
  // Why it was not written; only for a result that is not ok().
  const std::string& reason() const { return *m_reason; }

 private:
  WriteResult() = default;

  std::optional<std::string> m_reason;
};

}  // namespace plivex::files

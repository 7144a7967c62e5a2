// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "files/atomic_file.hpp"
#include "report/workbook_file.hpp"
#include "ui/terminal_options.hpp"

namespace plivex::app {

// Where a command's data goes: standard output, or a file replaced whole.
// Told apart and checked once, before any network work.
class OutputTarget {
 public:
  // Standard output.
  static OutputTarget standard_output(const ui::StandardStreams& streams);
  // The file at `path`; a name that opens a terminal (/dev/tty) counts as
  // one, judged on the opened file rather than on its name.
  static OutputTarget file(std::string path);

  // Whether what is written lands on a terminal.
  bool is_terminal() const { return m_terminal; }
  bool is_standard_output() const { return !m_path; }

  // Why nothing could be written there, known before signing in: a missing
  // or read-only folder, a folder in the file's place, a name too long,
  // another user's link in a shared folder (files::check_replaceable);
  // std::nullopt when it may be written.
  std::optional<std::string> unusable() const;

  // Writes the text as it is to a pipe or a file. On a terminal, every
  // character that could steer it (see ui::terminal_safe) shows as U+FFFD,
  // but for the CR LF that end CSV rows.
  files::WriteResult write_text(std::string_view text) const;
  // Writes the workbook `fill` makes; never to a terminal (check
  // is_terminal()).
  files::WriteResult write_workbook(const report::FillWorkbook& fill) const;

 private:
  OutputTarget(std::optional<std::string> path, bool terminal)
      : m_path(std::move(path)), m_terminal(terminal) {}

  std::optional<std::string> m_path;  // none: standard output
  bool m_terminal;
};

}  // namespace plivex::app

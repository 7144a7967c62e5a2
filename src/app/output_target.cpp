// SPDX-License-Identifier: MIT
#include "app/output_target.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <iostream>
#include <utility>

#include "ui/output_closed.hpp"
#include "ui/terminal_text.hpp"

namespace plivex::app {
namespace {

// Whether the existing file at `path` is a terminal: opened without waiting
// (a FIFO) and without becoming the controlling terminal.
bool opens_a_terminal(const std::string& path) {
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0 || !S_ISCHR(status.st_mode)) {
    return false;
  }
  const int fd = ::open(path.c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    return false;
  }
  const bool terminal = ui::is_terminal(fd);
  ::close(fd);
  return terminal;
}

}  // namespace

OutputTarget OutputTarget::standard_output(const ui::StandardStreams& streams) {
  return OutputTarget(std::nullopt, streams.output_is_terminal);
}

OutputTarget OutputTarget::file(std::string path) {
  const bool terminal = opens_a_terminal(path);
  return OutputTarget(std::move(path), terminal);
}

std::optional<std::string> OutputTarget::unusable() const {
  return m_path ? files::check_replaceable(*m_path) : std::nullopt;
}

files::WriteResult OutputTarget::write_text(std::string_view text) const {
  std::string safe;
  if (m_terminal) {
    safe = ui::terminal_safe_crlf(text);
    text = safe;
  }
  if (m_path) {
    return files::replace_file(*m_path, text);
  }
  std::cout << text;
  ui::flush_output(std::cout);
  return files::WriteResult::written();
}

files::WriteResult OutputTarget::write_workbook(const report::FillWorkbook& fill) const {
  if (m_path) {
    return report::write_workbook(*m_path, fill);
  }
  // Whole or not at all: a pipe cannot take back half a workbook.
  ui::flush_output(std::cout);
  return report::write_workbook(STDOUT_FILENO, "standard output", fill);
}

}  // namespace plivex::app

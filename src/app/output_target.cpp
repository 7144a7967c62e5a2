// SPDX-License-Identifier: MIT
#include "app/output_target.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <iostream>
#include <utility>
#include <variant>

#include "files/atomic_file.hpp"
#include "report/export_format.hpp"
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

OutputTarget OutputTarget::standard_output(const ui::StandardStreams& streams, Layout layout) {
  return OutputTarget(std::nullopt, streams.output_is_terminal, layout);
}

OutputTarget OutputTarget::file(std::string path, Layout layout) {
  const bool terminal = opens_a_terminal(path);
  return OutputTarget(std::move(path), terminal, layout);
}

std::optional<std::string> OutputTarget::unusable() const {
  return m_path ? files::check_replaceable(*m_path) : std::nullopt;
}

files::WriteResult OutputTarget::write(const report::Document& document) const {
  const auto* make = std::get_if<report::MakeFile>(&document);
  if (make != nullptr && !m_path) {
    return write_to_standard_output(*make);
  }
  // A file gets the bytes; only text for a terminal is filtered below.
  if (m_path && (!m_terminal || make != nullptr)) {
    return report::write_document(*m_path, document, m_layout.width);
  }
  if (const auto* view = std::get_if<report::View>(&document)) {
    return view->blocks.empty() ? files::WriteResult::written()
                                : write_text(report::plain_text(*view, m_layout.width));
  }
  return write_text(std::get<std::string>(document));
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

files::WriteResult OutputTarget::write_to_standard_output(const report::MakeFile& make) const {
  // Whole or not at all: a pipe cannot take back half a workbook.
  ui::flush_output(std::cout);
  constexpr std::string_view k_shown = "standard output";
  return files::write_to_descriptor(STDOUT_FILENO, k_shown, [&](int, const std::string& file_name) {
    return make(file_name, k_shown);
  });
}

}  // namespace plivex::app

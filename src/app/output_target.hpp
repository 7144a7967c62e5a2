// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "app/output.hpp"
#include "ui/terminal_options.hpp"

namespace plivex::app {

// How views are laid out for a command's output: the width of a line, the
// characters of bars and the lines of a panel's frame.
struct Layout {
  int width = 80;
  ui::BarGlyphs glyphs = ui::BarGlyphs::blocks;
  ui::PanelBorder border = ui::PanelBorder::rounded;
};

// Where a command's data goes, and the dialogue's export: standard output,
// or a file replaced whole. Told apart and checked once, before any network
// work. Views are written as plain text.
class OutputTarget final : public Output {
 public:
  // Standard output.
  static OutputTarget standard_output(const ui::StandardStreams& streams, Layout layout = {});
  // The file at `path`; a name that opens a terminal (/dev/tty) counts as
  // one, judged on the opened file rather than on its name.
  static OutputTarget file(std::string path, Layout layout = {});

  int width() const override { return m_layout.width; }
  ui::BarGlyphs glyphs() const override { return m_layout.glyphs; }
  ui::PanelBorder border() const override { return m_layout.border; }
  bool is_terminal() const override { return m_terminal; }
  // The file written; std::nullopt for standard output.
  const std::optional<std::string>& path() const { return m_path; }

  // Why nothing could be written there, known before signing in: a missing
  // or read-only folder, a folder in the file's place, a name too long,
  // another user's link in a shared folder (files::check_replaceable);
  // std::nullopt when it may be written.
  std::optional<std::string> unusable() const;

  // Writes text and views as they are to a pipe or a file. On a terminal,
  // every character that could steer it (see ui::terminal_safe) shows as
  // U+FFFD, but for the CR LF that end CSV rows. A binary document is never
  // written to a terminal (check is_terminal()); it is written whole or not
  // at all.
  files::WriteResult write(const report::Document& document) const override;

 private:
  OutputTarget(std::optional<std::string> path, bool terminal, Layout layout)
      : m_path(std::move(path)), m_terminal(terminal), m_layout(layout) {}

  // Text for standard output or a file that opens a terminal.
  files::WriteResult write_text(std::string_view text) const;
  files::WriteResult write_to_standard_output(const report::MakeFile& make) const;

  std::optional<std::string> m_path;  // none: standard output
  bool m_terminal;
  Layout m_layout;
};

}  // namespace plivex::app

// SPDX-License-Identifier: MIT
#pragma once

#include "files/write_result.hpp"
#include "report/document.hpp"
#include "ui/bar.hpp"
#include "ui/panel.hpp"

namespace plivex::app {

// Where an action's document goes: the dialogue's console, a command's
// standard output, or a file.
class Output {
 public:
  virtual ~Output() = default;

  // The columns a view's lines may take there.
  virtual int width() const = 0;
  // The characters bars may use there.
  virtual ui::BarGlyphs glyphs() const = 0;
  // The lines a panel is framed with there.
  virtual ui::PanelBorder border() const = 0;
  // Whether what is written lands on a terminal.
  virtual bool is_terminal() const = 0;
  // Writes the document and says how that went.
  virtual files::WriteResult write(const report::Document& document) const = 0;
};

}  // namespace plivex::app

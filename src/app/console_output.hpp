// SPDX-License-Identifier: MIT
#pragma once

#include "app/output.hpp"
#include "ui/console.hpp"

namespace plivex::app {

// The dialogue's screen: views shown on the console in the theme's colours.
// It shows views only; files are written through an OutputTarget.
class ConsoleOutput final : public Output {
 public:
  explicit ConsoleOutput(ui::Console& console) : m_console(console) {}

  int width() const override;
  ui::BarGlyphs glyphs() const override;
  // The dialogue frames its panels with rounded corners in every locale.
  ui::PanelBorder border() const override { return ui::PanelBorder::rounded; }
  bool is_terminal() const override { return true; }
  files::WriteResult write(const report::Document& document) const override;

 private:
  ui::Console& m_console;
};

}  // namespace plivex::app

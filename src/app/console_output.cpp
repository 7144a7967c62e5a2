// SPDX-License-Identifier: MIT
#include "app/console_output.hpp"

#include <variant>

namespace plivex::app {

// Shows a view on the console block by block, in order, each printed by its kind. Any other
// document is refused with a failed result before anything is printed. Width and glyphs follow the
// console's options, with 80 columns where no width function is set.
int ConsoleOutput::width() const {
  const ui::ConsoleOptions& options = m_console.options();
  return options.width ? options.width() : 80;
}

ui::BarGlyphs ConsoleOutput::glyphs() const {
  return m_console.options().utf8 ? ui::BarGlyphs::blocks : ui::BarGlyphs::ascii;
}

files::WriteResult ConsoleOutput::write(const report::Document& document) const {
  const auto* view = std::get_if<report::View>(&document);
  if (view == nullptr) {
    return files::WriteResult::failed("only views are shown on the console");
  }
  for (const report::Block& block : view->blocks) {
    if (const auto* table = std::get_if<ui::Table>(&block)) {
      m_console.print_table(*table);
    } else if (const auto* panel = std::get_if<ui::Panel>(&block)) {
      m_console.print_panel(*panel);
    } else {
      // std::get throws on any other kind, so a new kind of block needs its own branch above.
      m_console.print(std::get<ui::Text>(block));
    }
  }
  return files::WriteResult::written();
}

}  // namespace plivex::app

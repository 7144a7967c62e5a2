// SPDX-License-Identifier: MIT
#include "ui/console.hpp"

#include <ostream>

#include "ui/json_text.hpp"
#include "ui/output_closed.hpp"
#include "ui/panel_render.hpp"
#include "ui/render.hpp"
#include "ui/table_render.hpp"

namespace plivex::ui {

// Renders text, tables, panels and JSON to strings with one style sheet and colour mode, and
// passes each string to write(), which flushes the stream at once. Markup and JSON become Text
// first and go through the Text overload of print(). Without an output stream the rendered string
// is dropped.
Console::Console(ConsoleOptions options, StyleSheet styles)
    : m_options(std::move(options)), m_styles(std::move(styles)) {}

void Console::print(const Text& text) {
  write(render(text, m_styles, m_options.color_mode) + "\n");
}

void Console::print(std::string_view markup_template,
                    std::initializer_list<std::string_view> literal_args) {
  print(markup(markup_template, literal_args));
}

void Console::print_table(const Table& table) {
  // An empty std::function throws when called, so 80 columns stand in for it.
  const int width = m_options.width ? m_options.width() : 80;
  write(render_table(table, m_styles, m_options.color_mode, width) + "\n");
}

void Console::print_panel(const Panel& panel) {
  write(render_panel(panel, m_styles, m_options.color_mode) + "\n");
}

void Console::print_json(const nlohmann::ordered_json& document) {
  print(json_text(document));
}

void Console::write(std::string_view rendered) {
  if (m_options.out == nullptr) {
    return;
  }
  *m_options.out << rendered;
  flush_output(*m_options.out);
}

}  // namespace plivex::ui

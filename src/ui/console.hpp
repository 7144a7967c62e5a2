// SPDX-License-Identifier: MIT
#pragma once

#include <initializer_list>
#include <string_view>
#include <type_traits>
#include <utility>

#include <nlohmann/json_fwd.hpp>

#include "ui/console_options.hpp"
#include "ui/panel.hpp"
#include "ui/spinner.hpp"
#include "ui/style_sheet.hpp"
#include "ui/table.hpp"
#include "ui/terminal_restore.hpp"
#include "ui/text.hpp"

namespace plivex::ui {

// The styled console: prints markup lines, tables, panels and JSON in the
// styles of one style sheet. Rebuilt whenever the theme changes. Printing
// throws OutputClosed once the output fails.
class Console {
 public:
  Console(ConsoleOptions options, StyleSheet styles);

  // Prints styled text followed by a line break.
  void print(const Text& text);
  // Prints a markup template with literal arguments (see markup()).
  void print(std::string_view markup_template,
             std::initializer_list<std::string_view> literal_args = {});
  void print_table(const Table& table);
  void print_panel(const Panel& panel);
  // Pretty, highlighted JSON: two blanks of indent a level, members in order,
  // non-ASCII characters as they are.
  void print_json(const nlohmann::ordered_json& document);

  // Runs `step` on the calling thread while a spinner animates beside the
  // markup status text; the line is erased afterwards, the step throwing
  // included. A step that takes a Spinner& may change the status as it goes.
  // Returns what the step returns; throws OutputClosed, without running the
  // step, when the output has failed.
  template <typename Step>
  decltype(auto) status(std::string_view markup_template, Step&& step);

  const ConsoleOptions& options() const { return m_options; }
  const StyleSheet& styles() const { return m_styles; }

 private:
  void write(std::string_view rendered);

  ConsoleOptions m_options;
  StyleSheet m_styles;
};

template <typename Step>
decltype(auto) Console::status(std::string_view markup_template, Step&& step) {
  const IgnoredTyping ignored(m_options.typing_fd);
  Spinner spinner(m_options, m_styles, markup(markup_template));
  if constexpr (std::is_invocable_v<Step, Spinner&>) {
    return std::forward<Step>(step)(spinner);
  } else {
    return std::forward<Step>(step)();
  }
}

}  // namespace plivex::ui

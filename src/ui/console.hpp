// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <initializer_list>
#include <iosfwd>
#include <string_view>
#include <utility>

#include <nlohmann/json.hpp>

#include "ui/panel.hpp"
#include "ui/style_sheet.hpp"
#include "ui/table.hpp"
#include "ui/text.hpp"

namespace plivex::ui {

// How many colours the output may use; `none` writes no escape codes at all.
enum class ColorMode { none, standard, extended, truecolor };

// Where and how a console writes. Built once at start-up from the real
// terminal (see terminal.hpp); tests pass a string stream.
struct ConsoleOptions {
  std::ostream* out = nullptr;
  ColorMode color_mode = ColorMode::none;
  // The terminal's width in columns, asked each time something is laid out.
  std::function<int()> width = [] { return 80; };
  // Whether the output is a terminal that a spinner may animate on.
  bool interactive = false;
};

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
  // included. Returns what the step returns; throws OutputClosed, without
  // running the step, when the output has failed.
  template <typename Step>
  decltype(auto) status(std::string_view markup_template, Step&& step);

  const ConsoleOptions& options() const { return m_options; }
  const StyleSheet& styles() const { return m_styles; }

 private:
  // Shows the spinner for as long as it lives.
  class Spinner {
   public:
    Spinner(const Console& console, const Text& status);
    ~Spinner();
    Spinner(const Spinner&) = delete;
    Spinner& operator=(const Spinner&) = delete;

   private:
    struct State;
    State* m_state;
  };

  void write(std::string_view rendered);

  ConsoleOptions m_options;
  StyleSheet m_styles;
};

template <typename Step>
decltype(auto) Console::status(std::string_view markup_template, Step&& step) {
  Spinner spinner(*this, markup(markup_template));
  return std::forward<Step>(step)();
}

}  // namespace plivex::ui

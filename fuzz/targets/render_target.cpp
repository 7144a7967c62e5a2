// SPDX-License-Identifier: MIT
#include <algorithm>
#include <array>
#include <string>

#include "config/themes.hpp"
#include "fuzz_input.hpp"
#include "fuzz_targets.hpp"
#include "terminal_output.hpp"
#include "ui/panel_render.hpp"
#include "ui/render.hpp"
#include "ui/table_render.hpp"
#include "ui/terminal_text.hpp"

namespace plivex::fuzz {
namespace {

// The two markup() calls in fuzz_render list their arguments by hand, from index 0 to 2, so a
// change to this count has to be made in both as well.
constexpr std::size_t k_arg_count = 3;
constexpr std::array k_justify{ui::Justify::left, ui::Justify::right, ui::Justify::center};

// Stand-ins for the arguments that no template holds: the template is read
// the same whatever the arguments say, so replacing each stand-in in the
// result by its argument must give the result for the real arguments.
std::string stand_in(std::size_t index) { return "\x01" + std::to_string(index) + "\x01"; }

std::string with_arguments(std::string text, const std::array<std::string, k_arg_count>& args) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    const auto at = text.find(stand_in(i));
    if (at != std::string::npos) {
      text.replace(at, stand_in(i).size(), args[i]);
    }
  }
  return text;
}

// With colour on, the SGR codes are taken out first, so an escape character still left in the
// output belongs to no well-formed SGR sequence and fails as a control character.
void check_rendered(std::string_view output, ui::ColorMode mode, bool allow_tab) {
  if (mode == ui::ColorMode::none) {
    require(output.find('\x1b') == std::string_view::npos, "no escape codes without colour");
    require_terminal_safe(output, allow_tab);
  } else {
    require_terminal_safe(strip_sgr(output), allow_tab);
  }
}

// Every line from `first` on takes the same number of columns.
void require_equal_widths(std::string_view output, std::size_t first, std::string_view what) {
  // Widths are compared without the codes, which take up no columns. The lines are views into this
  // string, so it has to stay alive as long as they do.
  const std::string plain = strip_sgr(output);
  const auto lines = output_lines(plain);
  // Output with no line after `first` passes without reading lines[first], so empty output is no
  // error here.
  for (std::size_t i = first + 1; i < lines.size(); ++i) {
    require(ui::display_width(lines[i]) == ui::display_width(lines[first]), what);
  }
}

void check_text(const ui::Text& text, const ui::StyleSheet& sheet, ui::ColorMode mode) {
  check_rendered(ui::render(text, sheet, mode), mode, /*allow_tab=*/true);

  std::string joined;
  const auto lines = ui::split_lines(text);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // One line feed goes between neighbours and none at the end, so an empty line has to survive
    // the split: "a\n\nb" must come back as "a", "" and "b".
    joined += (i == 0 ? "" : "\n") + lines[i].plain();
    require(lines[i].plain().find('\n') == std::string::npos, "split lines hold no line break");
  }
  require(joined == text.plain(), "split lines join back to the text");

  // Equal byte counts mean that a tab becomes one single byte and is not expanded to a tab stop:
  // "a\tb" must stay three bytes long.
  const std::string untabbed = ui::blank_tabs(text).plain();
  require(untabbed.size() == text.plain().size() && untabbed.find('\t') == std::string::npos,
          "blank_tabs replaces tabs one for one");
}

}  // namespace

// The pieces are taken in a fixed order: flags, width, template, arguments, panel, table title,
// columns, then rows until the input runs out. Moving a take call changes what every stored corpus
// input means.
void fuzz_render(const std::uint8_t* data, std::size_t size) {
  FuzzInput input(data, size);
  const std::uint8_t flags = input.take_byte();
  // The flags byte is split by bits: 0 and 1 give the colour mode, 2 the theme, 3 and 4 the column
  // count. So 29 (binary 11101) is the standard mode, the second theme and four columns.
  const ui::ColorMode mode = k_color_modes[flags % k_color_modes.size()];
  const ui::StyleSheet& sheet = config::THEMES()[(flags >> 2) % 2].console_style;
  const std::size_t column_count = ((flags >> 3) % 4) + 1;
  const int terminal_width = input.take_byte();

  const std::string tmpl = input.take_string();
  std::array<std::string, k_arg_count> args;
  for (auto& arg : args) {
    arg = input.take_string();
  }
  const ui::Text text = ui::markup(tmpl, {args[0], args[1], args[2]});
  const bool stand_ins_unique = std::none_of(args.begin(), args.end(), [](const std::string& arg) {
    return arg.find('\x01') != std::string::npos;
  });
  if (stand_ins_unique && tmpl.find('\x01') == std::string::npos) {
    const ui::Text stood_in = ui::markup(tmpl, {stand_in(0), stand_in(1), stand_in(2)});
    require(text.plain() == with_arguments(stood_in.plain(), args),
            "arguments are inserted literally");
  }
  check_text(text, sheet, mode);

  // Braces evaluate their items from left to right, so the title is taken before the byte that
  // picks the border style. Function arguments would not promise that order.
  ui::Panel panel{text, input.take_string(), input.take_byte() % 2 == 0 ? "" : "panel.border"};
  const std::string panel_output = ui::render_panel(panel, sheet, mode);
  check_rendered(panel_output, mode, /*allow_tab=*/false);
  require_equal_widths(panel_output, 0, "every panel line is equally wide");

  ui::Table table;
  table.title = input.take_string();
  for (std::size_t c = 0; c < column_count; ++c) {
    const std::uint8_t column_flags = input.take_byte();
    // Bit 0 of the column's flags picks the style and the bits above it the alignment: 5 gives
    // bold, and 5 >> 1 = 2 picks center.
    table.columns.push_back(ui::Column{input.take_string(), column_flags % 2 == 0 ? "" : "bold",
                                       k_justify[(column_flags >> 1) % k_justify.size()]});
  }
  // Each pass takes at least the cell count, so the input runs out and the loop ends. The count
  // goes from 0 to column_count, so no row has more cells than there are columns.
  while (!input.empty()) {
    std::vector<std::string> row;
    // Rows may be short; missing cells are empty.
    const std::size_t cells = input.take_byte() % (column_count + 1);
    for (std::size_t c = 0; c < cells; ++c) {
      row.push_back(input.take_string());
    }
    table.rows.push_back(std::move(row));
  }
  const std::string table_output = ui::render_table(table, sheet, mode, terminal_width);
  check_rendered(table_output, mode, /*allow_tab=*/false);
  // The title, on however many lines it wraps onto, only adds lines above.
  ui::Table untitled = table;
  untitled.title.clear();
  const std::string body = ui::render_table(untitled, sheet, mode, terminal_width);
  // The untitled table has to be the exact end of the titled one, colour codes included. Widths
  // are then checked on this part alone, which leaves the title's lines free to differ.
  require(table_output.ends_with(body), "a title only adds lines above the table");
  require_equal_widths(body, 0, "every header and row line is as wide as the table");
}

}  // namespace plivex::fuzz

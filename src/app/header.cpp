// SPDX-License-Identifier: MIT
#include "app/header.hpp"

#include "app/shell.hpp"

namespace plivex::app {

const std::string_view BANNER_ART =
    "\n"
    " _____    _        _____  __      __  ______  __    __\n"
    "|  __ \\  | |      |_   _| \\ \\    / / |  ____| \\ \\  / /\n"
    "| |__) | | |        | |    \\ \\  / /  | |__     \\ \\/ / \n"
    "|  ___/  | |        | |     \\ \\/ /   |  __|    / /\\ \\ \n"
    "| |      | |____   _| |_     \\  /    | |____  / /  \\ \\\n"
    "|_|      |______| |_____|     \\/     |______| /_/  \\_\\\n";

namespace {

// The art's rows are as wide as its second line; the panel adds a border and
// a blank on either side.
constexpr int k_art_panel_width = 54 + 4;
// The separator's hyphens.
constexpr int k_separator_width = 43;

}  // namespace

void print_header(Shell& shell) {
  // What would not fit would wrap into noise; the text lines always fit.
  const int width = shell.console.options().width();
  const bool rules = width >= k_separator_width;
  if (shell.retro() && width >= k_art_panel_width) {
    // The art's final line break ends its last row; it adds no empty line.
    std::string_view art = BANNER_ART;
    art.remove_suffix(1);
    shell.console.print_panel(ui::Panel{ui::literal(art, {"highlight"}), "", "highlight"});
  }
  shell.console.print(shell.theme_data->header_text);
  if (rules) {
    shell.console.print(SEPARATOR_LINE);
  }
  shell.console.print(shell.theme_data->welcome_text);
  if (rules) {
    shell.console.print(SEPARATOR_LINE);
  }
  shell.console.print(ui::Text{});
}

}  // namespace plivex::app

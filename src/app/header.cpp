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

void print_header(Shell& shell) {
  if (shell.retro()) {
    // The art's final line break ends its last row; it adds no empty line.
    std::string_view art = BANNER_ART;
    art.remove_suffix(1);
    shell.console.print_panel(ui::Panel{ui::literal(art, {"highlight"}), "", "highlight"});
  }
  shell.console.print(shell.theme_data->header_text);
  shell.console.print(SEPARATOR_LINE);
  shell.console.print(shell.theme_data->welcome_text);
  shell.console.print(SEPARATOR_LINE);
  shell.console.print(ui::Text{});
}

}  // namespace plivex::app

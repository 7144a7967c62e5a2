// SPDX-License-Identifier: MIT
// Runs one prompt on the real terminal for the pseudo-terminal tests and
// prints what it gave, and whether the terminal's modes came back.
//   prompt_driver select | text <default> | password <expected> [<output file>]
//                 | wait <file>
#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

#include "files/temporary_files.hpp"
#include "ui/terminal_prompter.hpp"
#include "ui/terminal_restore.hpp"

namespace {

bool same_modes(const termios& a, const termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_lflag == b.c_lflag &&
         std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0;
}

// Stands for a long step under a spinner: the cursor hidden, a temporary
// file registered, waiting to be interrupted.
int wait_for_signal(const std::string& file) {
  const plivex::files::TemporaryFileGuard cleanup(file);
  plivex::ui::set_cursor_hidden(true);
  std::cout << "\x1b[?25l"
            << "working..." << std::flush;
  for (;;) {
    pause();
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    return 2;
  }
  std::string mode = argv[1];
  std::string argument = argc > 2 ? argv[2] : "";
  plivex::ui::install_terminal_restore();
  if (mode == "wait") {
    return wait_for_signal(argument);
  }
  if (argc > 3 && std::freopen(argv[3], "w", stdout) == nullptr) {
    return 2;
  }
  auto env = [](const std::string& name) -> std::optional<std::string> {
    const char* value = std::getenv(name.c_str());
    return value ? std::optional<std::string>(value) : std::nullopt;
  };
  auto prompter = plivex::ui::make_prompter(env);
  termios before{};
  tcgetattr(STDIN_FILENO, &before);

  std::optional<std::string> answer;
  if (mode == "select") {
    const std::vector<std::string> choices{"Alpha", "Beta", "Gamma"};
    if (const auto chosen = prompter->select("Pick one:", choices, {})) {
      answer = choices[*chosen];
    }
  } else if (mode == "text") {
    answer = prompter->text("Name:", argument, {});
  } else if (mode == "password") {
    answer = prompter->password("Secret:", {});
    if (answer) {
      answer = *answer == argument ? "matches" : "differs";
    }
  } else {
    return 2;
  }

  termios after{};
  tcgetattr(STDIN_FILENO, &after);
  std::cout << (answer ? "answer=[" + *answer + "]" : std::string("cancelled")) << "\n"
            << (same_modes(before, after) ? "modes kept" : "modes changed") << std::endl;
  return 0;
}

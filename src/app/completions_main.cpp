// SPDX-License-Identifier: MIT
// Writes the shell completions of plivex, made from its tables, into the
// folder given: plivex (bash), _plivex (zsh) and plivex.fish. Run when
// plivex is built.
#include <filesystem>
#include <fstream>
#include <iostream>

#include "app/completion_scripts.hpp"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: plivex_completions FOLDER\n";
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  std::filesystem::create_directories(folder);
  const std::pair<const char*, std::string> scripts[] = {
      {"plivex", plivex::app::bash_completion()},
      {"_plivex", plivex::app::zsh_completion()},
      {"plivex.fish", plivex::app::fish_completion()},
  };
  for (const auto& [name, text] : scripts) {
    std::ofstream out(folder / name, std::ios::binary);
    out << text;
    if (!out.flush()) {
      std::cerr << "plivex_completions: cannot write " << (folder / name).string() << "\n";
      return 1;
    }
  }
  return 0;
}

// SPDX-License-Identifier: MIT
// The README and the man page name every word the command line takes, as
// the program's own tables give them: commands, options, period names,
// formats and groupings. (The completions are made from the same tables.)
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "app/actions.hpp"
#include "app/command_help.hpp"
#include "app/options.hpp"

namespace plivex::app {
namespace {

std::string read_text(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The man page's text with its hyphen escapes undone ("\-\-period").
std::string man_page() {
  std::string text = read_text(std::filesystem::path(PLIVEX_SOURCE_DIR) / "docs/plivex.1");
  for (std::size_t at = text.find("\\-"); at != std::string::npos; at = text.find("\\-", at)) {
    text.erase(at, 1);
  }
  return text;
}

TEST(DocumentedWords, TheReadmeAndTheManPageNameEveryWordTheCommandLineTakes) {
  const std::string readme = read_text(std::filesystem::path(PLIVEX_SOURCE_DIR) / "README.md");
  const std::string manual = man_page();
  const auto documented = [&](const std::string& word, const std::string& what) {
    EXPECT_NE(readme.find(word), std::string::npos) << what << " " << word << " in README.md";
    EXPECT_NE(manual.find(word), std::string::npos) << what << " " << word << " in plivex.1";
  };
  for (const Action& action : actions()) {
    if (action.word.empty()) {
      continue;
    }
    documented("plivex " + std::string(action.word), "the command");
    for (const OptionRow* option : options_of(action)) {
      documented(std::string(option->long_name()), "the option");
    }
    for (const std::string& format : format_names(action)) {
      documented(format, "the format");
    }
  }
  for (const std::string& name : period_names()) {
    documented(name, "the period");
  }
  for (const std::string& name : grouping_names()) {
    documented(name, "the grouping");
  }
}

}  // namespace
}  // namespace plivex::app

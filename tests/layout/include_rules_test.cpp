// SPDX-License-Identifier: MIT
// The folders of src/ use only what ARCHITECTURE.md's table lets them use,
// and no two files include each other.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace plivex::testing {
namespace {

namespace fs = std::filesystem;

const fs::path k_source = fs::path(PLIVEX_SOURCE_DIR) / "src";

std::string read_text(const fs::path& path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The folders each folder may use, read from ARCHITECTURE.md's table: the
// words of its second cell that name folders, parenthesised remarks left
// out; "everything" is every folder.
std::map<std::string, std::set<std::string>> allowed_uses(const std::set<std::string>& folders) {
  const std::string text = read_text(fs::path(PLIVEX_SOURCE_DIR) / "ARCHITECTURE.md");
  const std::regex row(R"(\| `([a-z]+)` \| ([^|]*) \|)");
  std::map<std::string, std::set<std::string>> uses;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), row); it != std::sregex_iterator();
       ++it) {
    const std::string cell = std::regex_replace((*it)[2].str(), std::regex(R"(\([^)]*\))"), "");
    std::set<std::string>& used = uses[(*it)[1].str()];
    for (const std::string& folder : folders) {
      if (cell.find("everything") != std::string::npos ||
          std::regex_search(cell, std::regex("\\b" + folder + "\\b"))) {
        used.insert(folder);
      }
    }
  }
  return uses;
}

// The project's own headers a file includes, as "folder/file.hpp".
std::vector<std::string> project_includes(const fs::path& file,
                                          const std::set<std::string>& folders) {
  const std::string text = read_text(file);
  const std::regex include(R"re(#include "([a-z_]+)/([^"]+)")re");
  std::vector<std::string> found;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), include);
       it != std::sregex_iterator(); ++it) {
    if (folders.count((*it)[1].str()) > 0) {
      found.push_back((*it)[1].str() + "/" + (*it)[2].str());
    }
  }
  return found;
}

std::set<std::string> source_folders() {
  std::set<std::string> folders;
  for (const auto& entry : fs::directory_iterator(k_source)) {
    if (entry.is_directory()) {
      folders.insert(entry.path().filename().string());
    }
  }
  return folders;
}

// Every source and header of src/, by its path inside src/.
std::map<std::string, fs::path> source_files() {
  std::map<std::string, fs::path> files;
  for (const auto& entry : fs::recursive_directory_iterator(k_source)) {
    const std::string extension = entry.path().extension().string();
    if (entry.is_regular_file() && (extension == ".cpp" || extension == ".hpp")) {
      files[fs::relative(entry.path(), k_source).string()] = entry.path();
    }
  }
  return files;
}

TEST(IncludeRules, EveryFolderUsesOnlyWhatTheArchitectureAllows) {
  const std::set<std::string> folders = source_folders();
  const auto uses = allowed_uses(folders);
  for (const std::string& folder : folders) {
    EXPECT_EQ(uses.count(folder), 1u) << folder << " has no row in ARCHITECTURE.md";
  }
  for (const auto& [name, path] : source_files()) {
    const std::string folder = name.substr(0, name.find('/'));
    const auto allowed = uses.find(folder);
    if (allowed == uses.end()) {
      continue;
    }
    for (const std::string& header : project_includes(path, folders)) {
      const std::string used = header.substr(0, header.find('/'));
      EXPECT_TRUE(used == folder || allowed->second.count(used) > 0)
          << name << " includes " << header << ", but " << folder << " may not use " << used;
    }
  }
}

// The pair of a file: its header or its source.
std::string stem_of(const std::string& name) { return name.substr(0, name.rfind('.')); }

TEST(IncludeRules, NoTwoFilesIncludeEachOther) {
  const std::set<std::string> folders = source_folders();
  // What each pair (header and source together) includes of the others.
  std::map<std::string, std::set<std::string>> includes;
  for (const auto& [name, path] : source_files()) {
    for (const std::string& header : project_includes(path, folders)) {
      if (stem_of(header) != stem_of(name)) {
        includes[stem_of(name)].insert(stem_of(header));
      }
    }
  }
  for (const auto& [pair, included] : includes) {
    for (const std::string& other : included) {
      const auto back = includes.find(other);
      EXPECT_FALSE(back != includes.end() && back->second.count(pair) > 0 && pair < other)
          << pair << " and " << other << " include each other";
    }
  }
}

}  // namespace
}  // namespace plivex::testing

// SPDX-License-Identifier: MIT
#include "config/config_file.hpp"

#include <sys/stat.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/temp_dir.hpp"
#include "support/write_results.hpp"

namespace plivex::config {
namespace {

using testing::read_file;
using testing::TempDir;
using testing::write_file;

TEST(LoadConfig, FallsBackToTheDefaultForMissingEmptyInvalidOrNonObjectFiles) {
  TempDir dir;
  EXPECT_EQ(load_config(dir / "config.json"), default_config());
  for (const char* content : {"", "{not json", "[1, 2]", "\"fallout\"", "{\"theme\": }"}) {
    write_file(dir / "config.json", content);
    EXPECT_EQ(load_config(dir / "config.json").dump(), R"({"theme":"fallout"})") << content;
  }
  EXPECT_FALSE(std::filesystem::exists(dir / "missing.json"));
}

// What would crash, exhaust memory or hang the start-up reads as an invalid
// file: only a regular file, at most 1 MiB, nested at most 64 deep.
TEST(LoadConfig, TreatsFilesItCannotSafelyReadAsInvalid) {
  TempDir dir;
  const auto nested = [](std::size_t depth) {
    return "{\"theme\": \"normal\", \"x\": " + std::string(depth - 1, '[') +
           std::string(depth - 1, ']') + "}";
  };
  write_file(dir / "at_the_depth.json", nested(k_max_config_depth));
  EXPECT_EQ(load_config(dir / "at_the_depth.json")["theme"], "normal");
  for (const std::size_t depth : {k_max_config_depth + 1, std::size_t{50'000}}) {
    write_file(dir / "deep.json", nested(depth));
    EXPECT_EQ(load_config(dir / "deep.json"), default_config()) << depth;
  }
  write_file(dir / "large.json", "{\"theme\": \"normal\"}" + std::string(k_max_config_bytes, ' '));
  EXPECT_EQ(load_config(dir / "large.json"), default_config());
  // A device that never ends, and a FIFO nobody writes to.
  EXPECT_EQ(load_config("/dev/zero"), default_config());
  ASSERT_EQ(::mkfifo((dir / "fifo.json").c_str(), 0600), 0);
  EXPECT_EQ(load_config(dir / "fifo.json"), default_config());
  // A link to a regular file is read through.
  write_file(dir / "real.json", R"({"theme": "normal"})");
  std::filesystem::create_symlink(dir / "real.json", dir / "link.json");
  EXPECT_EQ(load_config(dir / "link.json")["theme"], "normal");
}

TEST(LoadConfig, KeepsMemberOrderAndTheLastValueOfADuplicateAtItsFirstPlace) {
  TempDir dir;
  write_file(dir / "config.json", R"({"a": 1, "theme": "normal", "b": [true], "a": 2})");
  EXPECT_EQ(load_config(dir / "config.json").dump(), R"({"a":2,"theme":"normal","b":[true]})");
}

// A number beyond a double's range spoils only its own member, which is
// written back as the file had it.
TEST(LoadConfig, KeepsTheRestBesideANumberBeyondADoublesRange) {
  TempDir dir;
  const char* text =
      R"({"lang": "da", "weekly_target_hours": 1e309, "theme": "normal", "x": [-1E+999, 2]})";
  write_file(dir / "config.json", text);
  const nlohmann::ordered_json config = load_config(dir / "config.json");
  EXPECT_EQ(config["theme"], "normal");
  EXPECT_EQ(config["lang"], "da");
  EXPECT_TRUE(config["weekly_target_hours"].is_binary());
  EXPECT_EQ(config_text(config), text);
  // What is no JSON number stays an invalid file.
  write_file(dir / "config.json", R"({"theme": "normal", "x": 1e999e1})");
  EXPECT_EQ(read_config_file(dir / "config.json"), std::nullopt);
}

TEST(ConfigText, IsOneLineWithPythonStyleSeparatorsAndAsciiEscapes) {
  struct Case {
    const char* json;
    const char* want;
  };
  const Case cases[] = {
      {R"({"theme": "normal"})", R"({"theme": "normal"})"},
      {R"({})", R"({})"},
      {R"({"x": {"y": [1, 2.5, null, false]}, "theme": "fallout"})",
       R"({"x": {"y": [1, 2.5, null, false]}, "theme": "fallout"})"},
      {"{\"name\": \"\xc3\xa6\xc3\xb8\", \"e\": \"\xf0\x9f\x98\x80\"}",
       R"({"name": "\u00e6\u00f8", "e": "\ud83d\ude00"})"},
      {R"({"q": "a\"b\\c\n"})", R"({"q": "a\"b\\c\n"})"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(config_text(nlohmann::ordered_json::parse(c.json)), c.want) << c.json;
  }
}

TEST(SaveConfig, ReplacesTheFileAndLeavesNoTemporaryFileBehind) {
  TempDir dir;
  write_file(dir / "config.json", "{\"old\": true, \"theme\": \"fallout\"}   \n");
  ASSERT_EQ(save_config(nlohmann::ordered_json{{"theme", "normal"}}, dir / "config.json"),
            files::WriteResult::written());
  EXPECT_EQ(read_file(dir / "config.json"), R"({"theme": "normal"})");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                          std::filesystem::directory_iterator()),
            1);
}

TEST(SaveConfig, ReportsAMissingDirectory) {
  TempDir dir;
  const files::WriteResult result = save_config(default_config(), dir / "missing" / "config.json");
  ASSERT_FALSE(result.ok());
  EXPECT_NE(result.reason().find("No such file or directory"), std::string::npos)
      << result.reason();
}

// Something other than a regular file in the configuration's place is left as
// it is: a FIFO no one reads would hold an open for writing up for ever.
TEST(SaveConfig, LeavesAnythingButARegularFileAsItIs) {
  TempDir dir;
  ASSERT_EQ(::mkfifo((dir / "fifo.json").c_str(), 0600), 0);
  std::filesystem::create_directory(dir / "folder.json");
  std::filesystem::create_symlink("/dev/null", dir / "device.json");
  struct Case {
    const char* name;
    std::string want;
  };
  const Case cases[] = {
      {"fifo.json", "Not a regular file: '" + (dir / "fifo.json").string() + "'"},
      {"device.json", "Not a regular file: '" + (dir / "device.json").string() + "'"},
      {"folder.json", "Is a directory: '" + (dir / "folder.json").string() + "'"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(save_config(default_config(), dir / c.name), files::WriteResult::failed(c.want));
  }
  EXPECT_TRUE(std::filesystem::is_fifo(dir / "fifo.json"));
  EXPECT_TRUE(std::filesystem::is_empty(dir / "folder.json"));
  EXPECT_EQ(std::filesystem::read_symlink(dir / "device.json"), "/dev/null");
  EXPECT_EQ(testing::file_names(dir.path()),
            (std::vector<std::string>{"device.json", "fifo.json", "folder.json"}));
}

}  // namespace
}  // namespace plivex::config

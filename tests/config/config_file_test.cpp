// SPDX-License-Identifier: MIT
#include "config/config_file.hpp"

#include <gtest/gtest.h>

#include "support/temp_dir.hpp"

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

TEST(LoadConfig, KeepsMemberOrderAndTheLastValueOfADuplicateAtItsFirstPlace) {
  TempDir dir;
  write_file(dir / "config.json", R"({"a": 1, "theme": "normal", "b": [true], "a": 2})");
  EXPECT_EQ(load_config(dir / "config.json").dump(), R"({"a":2,"theme":"normal","b":[true]})");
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
            std::nullopt);
  EXPECT_EQ(read_file(dir / "config.json"), R"({"theme": "normal"})");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                          std::filesystem::directory_iterator()),
            1);
}

TEST(SaveConfig, ReportsAMissingDirectory) {
  TempDir dir;
  const auto error = save_config(default_config(), dir / "missing" / "config.json");
  ASSERT_TRUE(error.has_value());
  EXPECT_NE(error->find("No such file or directory"), std::string::npos) << *error;
}

}  // namespace
}  // namespace plivex::config

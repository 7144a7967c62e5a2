// SPDX-License-Identifier: MIT
#include "app/dotenv.hpp"

#include <gtest/gtest.h>

#include "support/temp_dir.hpp"

namespace plivex::app {
namespace {

using testing::TempDir;
using testing::write_file;
using Variables = std::vector<std::pair<std::string, std::string>>;

TEST(ParseDotenv, ReadsTheCommonForms) {
  struct Case {
    const char* content;
    Variables want;
  };
  const Case cases[] = {
      {"A=1\nB=two words\n", {{"A", "1"}, {"B", "two words"}}},
      {"\n# comment\n  \nA=1\r\n", {{"A", "1"}}},
      {"export A=1\nexport\tB = 2 ", {{"A", "1"}, {"B", "2"}}},
      {"A=value # comment\nB=a#b", {{"A", "value"}, {"B", "a#b"}}},
      {"A='single # kept'\nB=\"line\\nbreak \\\"q\\\" \\\\ \\t\"  # c",
       {{"A", "single # kept"}, {"B", "line\nbreak \"q\" \\ \\t"}}},
      {"A=\nB=''", {{"A", ""}, {"B", ""}}},
      {"PLIVEX_PASSWORD=p=ss", {{"PLIVEX_PASSWORD", "p=ss"}}},
      // Malformed lines are skipped, the rest still read.
      {"no equals\n=x\n1A=2\nA=\"open\nB='x' y\nC=3", {{"C", "3"}}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(parse_dotenv(c.content), c.want) << c.content;
  }
}

TEST(LoadDotenv, FindsTheNearestFileUpwardsAndTheEnvironmentWins) {
  TempDir dir;
  std::filesystem::create_directories(dir / "a/b/c");
  write_file(dir / "a/.env", "PLIVEX_EMAIL=file@example.com\nPLIVEX_PASSWORD=old\n"
                             "PLIVEX_PASSWORD=new\nEMPTY_IN_ENV=x\n");
  write_file(dir / ".env", "OUTER=1\n");

  auto environment = Environment::from_map({{"PLIVEX_EMAIL", "env@example.com"}, {"EMPTY_IN_ENV", ""}});
  load_dotenv(dir / "a/b/c", environment);
  EXPECT_EQ(environment.get("PLIVEX_EMAIL"), "env@example.com");
  EXPECT_EQ(environment.get("PLIVEX_PASSWORD"), "new");
  EXPECT_EQ(environment.get("EMPTY_IN_ENV"), "");
  EXPECT_EQ(environment.get("OUTER"), std::nullopt);  // only the first file found is read
  EXPECT_EQ(environment.non_empty("EMPTY_IN_ENV"), std::nullopt);
}

TEST(LoadDotenv, AMissingFileIsNoError) {
  TempDir dir;
  auto environment = Environment::from_map({});
  load_dotenv(dir.path(), environment);
  EXPECT_EQ(environment.get("PLIVEX_EMAIL"), std::nullopt);
}

}  // namespace
}  // namespace plivex::app

// SPDX-License-Identifier: MIT
#include "config/load_settings.hpp"

#include <sys/stat.h>

#include <map>

#include <gtest/gtest.h>

#include "support/dates.hpp"
#include "support/temp_dir.hpp"

namespace plivex::config {
namespace {

using plivex::testing::date;
using plivex::testing::TempDir;
using plivex::testing::write_file;

// Checks where the user's settings file is looked for and how it is combined with the working
// folder's file and the locale. The tests build their environment with lookup, which moves the map
// into the returned function, so that function stays usable after the argument is gone. A name not
// in the map gives nullopt, while an empty value comes back as an empty string. The loading tests
// put real files in a temporary folder and pass its paths in.
ui::EnvLookup lookup(std::map<std::string, std::string> variables) {
  return [variables = std::move(variables)](const std::string& name) -> std::optional<std::string> {
    const auto found = variables.find(name);
    return found == variables.end() ? std::nullopt : std::optional<std::string>(found->second);
  };
}

TEST(UserConfigPath, FollowsTheXdgBaseDirectoryRules) {
  struct Case {
    std::map<std::string, std::string> env;
    std::optional<std::filesystem::path> want;
  };
  // An absolute XDG_CONFIG_HOME wins and needs no HOME. An empty or relative one, such as "conf",
  // counts as unset, so HOME with .config is used; an empty HOME leaves no path at all.
  const Case cases[] = {
      {{{"XDG_CONFIG_HOME", "/x/conf"}, {"HOME", "/home/a"}}, "/x/conf/plivex/config.json"},
      {{{"HOME", "/home/a"}}, "/home/a/.config/plivex/config.json"},
      {{{"XDG_CONFIG_HOME", ""}, {"HOME", "/home/a"}}, "/home/a/.config/plivex/config.json"},
      {{{"XDG_CONFIG_HOME", "conf"}, {"HOME", "/home/a"}}, "/home/a/.config/plivex/config.json"},
      {{{"XDG_CONFIG_HOME", "/x/conf"}}, "/x/conf/plivex/config.json"},
      {{{"HOME", ""}}, std::nullopt},
      {{}, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(user_config_path(lookup(c.env)), c.want);
  }
}

// A target set once in the per-user file holds in every folder; the working
// folder's file overrides it; the locale chooses the public holidays.
TEST(LoadSettings, ReadsTheUsersFileThenTheWorkingFolders) {
  TempDir dir;
  std::filesystem::create_directories(dir / "conf" / "plivex");
  write_file(dir / "conf" / "plivex" / "config.json",
             R"({"weekly_target_hours": 37, "opening_balance_hours": 1e999, "theme": "normal"})");
  write_file(dir / "config.json", R"({"theme": "fallout", "work_days": ["mon", "tue"]})");
  // The two locale variables name different countries, so the expected "NO" shows that LC_TIME
  // goes before LANG.
  const auto env = lookup({{"XDG_CONFIG_HOME", (dir / "conf").string()},
                           {"LC_TIME", "nb_NO.UTF-8"},
                           {"LANG", "en_US.UTF-8"}});
  const Config config = load_settings(env, date("2026-03-04"), dir / "config.json");
  EXPECT_EQ(config.weekly_target_hours.value, 37.0);
  EXPECT_EQ(config.weekly_target_hours.file, dir / "conf" / "plivex" / "config.json");
  EXPECT_EQ(config.theme.value, "fallout");
  EXPECT_EQ(config.theme.file, dir / "config.json");
  EXPECT_EQ(config.work_days.value.days_a_week(), 2U);
  EXPECT_EQ(config.holidays.value, contract::find_country("NO"));
  // A country taken from the locale still counts as a default, since no file set it.
  EXPECT_TRUE(config.holidays.is_default());
  // With no balance_from in either file, the default is the first day of the year of the date
  // passed in, 2026-03-04.
  EXPECT_EQ(config.balance_from.value, date("2026-01-01"));
  // 1e999 is beyond a double's range and costs only its own member: the 37 hours beside it still
  // hold.
  ASSERT_EQ(config.ignored.size(), 1U);
  EXPECT_EQ(config.ignored[0].key, "opening_balance_hours");
  EXPECT_EQ(config.ignored[0].file, dir / "conf" / "plivex" / "config.json");
}

// Files that cannot be read contribute nothing, and a FIFO holds nothing up.
TEST(LoadSettings, SkipsFilesItCannotRead) {
  TempDir dir;
  std::filesystem::create_directories(dir / "home" / ".config" / "plivex");
  // Opening a FIFO for reading normally blocks until a writer comes, so a loader that did so would
  // hang here.
  ASSERT_EQ(::mkfifo((dir / "home" / ".config" / "plivex" / "config.json").c_str(), 0600), 0);
  write_file(dir / "config.json", "{broken");
  const Config config =
      load_settings(lookup({{"HOME", (dir / "home").string()}}), date("2026-03-04"),
                    dir / "config.json");
  EXPECT_TRUE(config.theme.is_default());
  EXPECT_EQ(config.holidays.value, nullptr);
  // The ignored list stays empty, since neither file yielded a member to warn about.
  EXPECT_TRUE(config.ignored.empty());
}

}  // namespace
}  // namespace plivex::config

// SPDX-License-Identifier: MIT
#include "config/setting_keys.hpp"

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "config/config_file.hpp"
#include "support/dates.hpp"

namespace plivex::config {
namespace {

using Json = nlohmann::ordered_json;
using plivex::testing::date;

// Checks how the members of two settings files become one Config, with the value, source file and
// warnings of each setting. Most tests go through read, which passes the user's and the working
// folder's JSON to read_settings under fixed paths and with these defaults; ignored turns the
// resulting warnings into lines that can be compared. The date supplies the year for the default
// of balance_from, and the country is what holidays falls back to. The last test checks the table
// of setting keys itself.
const SettingDefaults k_defaults{date("2026-12-16"), contract::find_country("DK")};

// The order of the array is the order of precedence: the later file overrides the earlier. The
// entries point at the arguments, so both objects must live until read_settings returns;
// temporaries in the caller's expression do.
Config read(const Json& user, const Json& working) {
  const SettingsFile files[] = {{"/home/a/.config/plivex/config.json", &user},
                                {"config.json", &working}};
  return read_settings(files, k_defaults);
}

// Keeps the order of config.ignored, so a comparison with the result also checks the order of the
// warnings.
std::vector<std::string> ignored(const Config& config) {
  std::vector<std::string> lines;
  for (const IgnoredSetting& setting : config.ignored) {
    lines.push_back(setting.key + " in " + setting.file.string() + ": " + setting.reason);
  }
  return lines;
}

TEST(ReadSettings, GivesTheDefaultsWhenNoFileSetsAnything) {
  const Config config = read(Json::object(), Json::object());
  EXPECT_EQ(config.theme.value, "fallout");
  // No target is nullopt, not 0, because 0 is a value that a file may set.
  EXPECT_EQ(config.weekly_target_hours.value, std::nullopt);
  EXPECT_EQ(config.holidays.value, contract::find_country("DK"));
  EXPECT_TRUE(config.days_off.value.empty());
  EXPECT_EQ(config.days_off_calendar.value, std::nullopt);
  EXPECT_TRUE(config.absence_reduces_target.value);
  EXPECT_EQ(config.work_days.value, contract::WorkPattern());
  // The first day of the year of the default date, 2026-12-16.
  EXPECT_EQ(config.balance_from.value, date("2026-01-01"));
  EXPECT_EQ(config.opening_balance_hours.value, 0.0);
  EXPECT_TRUE(config.theme.is_default());
  EXPECT_TRUE(config.balance_from.is_default());
  EXPECT_TRUE(config.ignored.empty());
}

// The working folder's file overrides the user's member by member, and each
// effective setting knows the file it came from.
TEST(ReadSettings, TakesTheWorkingFoldersMembersOverTheUsers) {
  // Each file sets members the other lacks, so a merge that replaced the whole object would lose
  // "holidays" and "theme" from the user's file.
  const Config config = read(Json::parse(R"({"weekly_target_hours": 37, "holidays": "SE",
                                             "theme": "normal", "days_off": ["2026-12-24"]})"),
                             Json::parse(R"({"weekly_target_hours": 30, "lang": "da",
                                             "work_days": ["mon", "tue", "wed", "thu"],
                                             "days_off": []})"));
  EXPECT_EQ(config.weekly_target_hours.value, 30.0);
  EXPECT_EQ(config.weekly_target_hours.file, std::filesystem::path("config.json"));
  EXPECT_EQ(config.holidays.value, contract::find_country("SE"));
  EXPECT_EQ(config.holidays.file, std::filesystem::path("/home/a/.config/plivex/config.json"));
  EXPECT_EQ(config.theme.value, "normal");
  EXPECT_EQ(config.work_days.value.days_a_week(), 4U);
  // An empty list is a setting too: no days off.
  EXPECT_TRUE(config.days_off.value.empty());
  // The source file shows that the empty list replaced the user's 2026-12-24 and was not passed
  // over as if missing.
  EXPECT_EQ(config.days_off.file, std::filesystem::path("config.json"));
  // "lang" is no setting key, yet it gives no warning: only bad values of known settings are
  // listed.
  EXPECT_TRUE(config.ignored.empty());
  // The contract is built from the effective settings, so it mixes files: 30 hours and four days
  // from the working folder, Sweden from the user.
  const contract::Contract contract = config.contract();
  EXPECT_EQ(contract.weekly_hours, 30.0);
  EXPECT_EQ(contract.holidays, contract::find_country("SE"));
  EXPECT_EQ(contract.work_days.days_a_week(), 4U);
}

// Every value that is of the wrong type or out of range is its own warning,
// the rest still holds, and an ignored member leaves the user's in force.
TEST(ReadSettings, IgnoresEachBadSettingWithItsOwnReason) {
  // Three members are set in both files. The working folder's 200 hours and "3" are refused, so
  // the user's 37 and -12.5 hold, while its "none" is accepted and overrides. The user's "XX"
  // still gets its warning although it would have been overridden anyway.
  const Config config = read(
      Json::parse(R"({"weekly_target_hours": 37, "holidays": "XX", "balance_from": "2026-02-30",
                      "opening_balance_hours": -12.5})"),
      Json::parse(R"({"theme": "dark", "weekly_target_hours": 200, "absence_reduces_target": 1,
                      "work_days": ["mon", "mon"], "days_off_calendar": "",
                      "opening_balance_hours": "3", "holidays": "none",
                      "days_off": ["2026-07-06..2026-07-24", "2026-13-01", 5,
                                   "2026-08-10..2026-08-01", "2026-12-24"]})"));
  // Warnings come file by file, the user's first, and within a file in the order of setting_keys,
  // not of the JSON: "days_off" is written last but reported third to fifth among the working
  // folder's. Bad list entries are reported one by one.
  const std::vector<std::string> want = {
      "holidays in /home/a/.config/plivex/config.json: not a country code such as \"DK\", or "
      "\"none\"",
      "balance_from in /home/a/.config/plivex/config.json: not a date \"YYYY-MM-DD\"",
      "theme in config.json: not \"fallout\" or \"normal\"",
      "weekly_target_hours in config.json: not a number of hours from 0 to 168",
      "days_off in config.json: \"2026-13-01\" is not a day YYYY-MM-DD or a range "
      "YYYY-MM-DD..YYYY-MM-DD",
      "days_off in config.json: 5 is not a day YYYY-MM-DD or a range YYYY-MM-DD..YYYY-MM-DD",
      "days_off in config.json: \"2026-08-10..2026-08-01\" ends before it starts",
      "days_off_calendar in config.json: not the path of an iCalendar file",
      "absence_reduces_target in config.json: not true or false",
      "work_days in config.json: not a list of days from \"mon\" to \"sun\", at least one and "
      "none twice",
      "opening_balance_hours in config.json: not a number of hours",
  };
  EXPECT_EQ(ignored(config), want);
  EXPECT_EQ(config.theme.value, "fallout");
  EXPECT_EQ(config.weekly_target_hours.value, 37.0);
  // "none" gives a null country; the source file on the next line tells this choice from a default
  // without a country.
  EXPECT_EQ(config.holidays.value, nullptr);
  EXPECT_EQ(config.holidays.file, std::filesystem::path("config.json"));
  EXPECT_EQ(config.opening_balance_hours.value, -12.5);
  // The user's 2026-02-30 is refused and the other file has no date, so the default holds.
  EXPECT_EQ(config.balance_from.value, date("2026-01-01"));
  // The two good entries of five survive the three bad ones beside them. A single day becomes a
  // range that starts and ends on it.
  const std::vector<contract::DayRange> days_off = {{date("2026-07-06"), date("2026-07-24")},
                                                    {date("2026-12-24"), date("2026-12-24")}};
  EXPECT_EQ(config.days_off.value, days_off);
}

// What each setting takes, and what it ignores.
TEST(ReadSettings, TakesOnlyValuesOfItsTypeAndRange) {
  struct Case {
    const char* member;
    bool taken;
  };
  // Both ends of 0 to 168 are included. Letter case matters for "Normal" and "Tue" but not for the
  // country "us".
  const Case cases[] = {
      {R"({"theme": "normal"})", true},
      {R"({"theme": "Normal"})", false},
      {R"({"weekly_target_hours": 0})", true},
      {R"({"weekly_target_hours": 168})", true},
      {R"({"weekly_target_hours": 168.01})", false},
      {R"({"weekly_target_hours": -1})", false},
      {R"({"weekly_target_hours": "37"})", false},
      {R"({"weekly_target_hours": 1e309})", false},
      {R"({"weekly_target_hours": null})", false},
      {R"({"holidays": "us"})", true},
      {R"({"holidays": "none"})", true},
      {R"({"holidays": false})", false},
      {R"({"days_off": "2026-12-24"})", false},
      {R"({"days_off": ["2026-12-24"]})", true},
      {R"({"days_off_calendar": "leave.ics"})", true},
      {R"({"days_off_calendar": ["leave.ics"]})", false},
      {R"({"absence_reduces_target": false})", true},
      {R"({"absence_reduces_target": "false"})", false},
      {R"({"work_days": ["sat", "sun"]})", true},
      {R"({"work_days": []})", false},
      {R"({"work_days": ["mon", "Tue"]})", false},
      {R"({"work_days": "mon"})", false},
      {R"({"balance_from": "2025-08-01"})", true},
      {R"({"balance_from": "2025-08"})", false},
      {R"({"opening_balance_hours": -1000.25})", true},
      {R"({"opening_balance_hours": -1e999})", false},
      {R"({"opening_balance_hours": true})", false},
  };
  for (const Case& c : cases) {
    // The plain JSON parser throws on 1e309, so the rows go through parse_config_text, which keeps
    // such numbers for the setting to refuse. A row that is no valid JSON makes value() throw, and
    // so can't pass as an ignored setting.
    const Config config = read(Json::object(), parse_config_text(c.member).value());
    // An empty warning list is the sign of acceptance, so each row holds a single member.
    EXPECT_EQ(config.ignored.empty(), c.taken) << c.member;
  }
}

// A relative calendar path is the settings file's neighbour; -0 reads as 0.
TEST(ReadSettings, ResolvesPathsAndNormalisesZero) {
  const Config config = read(
      Json::parse(R"({"days_off_calendar": "leave.ics", "weekly_target_hours": -0.0})"),
      Json::parse(R"({"opening_balance_hours": -0.0})"));
  EXPECT_EQ(config.days_off_calendar.value,
            std::filesystem::path("/home/a/.config/plivex/leave.ics"));
  // -0.0 and 0.0 compare equal, so only the sign bit can show that the minus is gone.
  EXPECT_FALSE(std::signbit(*config.weekly_target_hours.value));
  EXPECT_FALSE(std::signbit(config.opening_balance_hours.value));
  const Config absolute = read(Json::object(), Json::parse(R"({"days_off_calendar": "/c/x.ics"})"));
  EXPECT_EQ(absolute.days_off_calendar.value, std::filesystem::path("/c/x.ics"));
  // "config.json" has no folder part, so the path stays relative as written.
  const Config working = read(Json::object(), Json::parse(R"({"days_off_calendar": "x.ics"})"));
  EXPECT_EQ(working.days_off_calendar.value, std::filesystem::path("x.ics"));
}

// The comparison covers order as well as names, and the warnings follow that order, so a new key
// needs its own place in the list here.
TEST(SettingKeys, NameEveryMemberOfConfigOnce) {
  std::vector<std::string_view> names;
  for (const SettingKey& key : setting_keys()) {
    names.push_back(key.name);
    EXPECT_FALSE(key.expects.empty()) << key.name;
    EXPECT_FALSE(key.default_value.empty()) << key.name;
    EXPECT_FALSE(key.used_by.empty()) << key.name;
  }
  const std::vector<std::string_view> want = {
      "theme",    "weekly_target_hours",    "holidays",  "days_off",     "days_off_calendar",
      "absence_reduces_target", "work_days", "balance_from", "opening_balance_hours"};
  EXPECT_EQ(names, want);
}

}  // namespace
}  // namespace plivex::config

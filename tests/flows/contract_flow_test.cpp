// SPDX-License-Identifier: MIT
// The contract end to end: settings from the per-user file and the working
// folder's, the summary and the balance against public holidays, own days
// off, an iCalendar file of leave and the service's absence records, every
// bad setting's warning line, and `plivex config`.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "flows/flow_steps.hpp"

namespace plivex::testing {
namespace {

using nlohmann::json;

// Easter 2026 in Denmark: three days worked before it, a day of illness
// worked after Easter Monday, a day of leave from the service, and a shift
// after the days counted.
const json k_records = json::array({
    {{"Date", "2026-03-30T08:00:00"}, {"ActualShiftHours", 7.5}},
    {{"Date", "2026-03-31T08:00:00"}, {"ActualShiftHours", 7.5}},
    {{"Date", "2026-04-01T08:00:00"}, {"ActualShiftHours", 7.5}},
    {{"Date", "2026-04-07T08:00:00"}, {"ActualShiftHours", 7.5}},
    {{"Date", "2026-04-07T00:00:00"}, {"IsAbsent", true}, {"ActivityName", "Sygdom"}},
    {{"Date", "2026-04-08T00:00:00"}, {"IsAbsent", true}, {"ActivityName", "Ferie"},
     {"Hours", 7.4}},
    {{"Date", "2026-04-09T08:00:00"}, {"ActualShiftHours", 8}},
});

// A leave calendar as another calendar program exports it: one all-day event.
constexpr const char* k_leave_calendar =
    "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//test//leave//EN\r\n"
    "BEGIN:VEVENT\r\nUID:leave-1@test\r\nDTSTAMP:20260101T000000Z\r\n"
    "DTSTART;VALUE=DATE:20260401\r\nDTEND;VALUE=DATE:20260402\r\nSUMMARY:Ferie\r\n"
    "END:VEVENT\r\nEND:VCALENDAR\r\n";

struct ContractLaunch {
  FakeServiceProcess service{records_scenario(k_records)};
  PlivexLaunch launch{service, "demo@plivex.example", "demo"};
  TempDir config_home;

  ContractLaunch() { launch.env["XDG_CONFIG_HOME"] = config_home.path().string(); }

  void user_settings(const std::string& content) const {
    std::filesystem::create_directories(config_home / "plivex");
    write_file(config_home / "plivex" / "config.json", content);
  }
  void working_settings(const std::string& content) const {
    write_file(launch.work_dir / "config.json", content);
  }
  PipedRun run(const std::vector<std::string>& arguments) const {
    return run_piped(launch, "", arguments, /*errors_apart=*/true);
  }
};

// A target set once in the per-user file holds in a folder without
// settings; the working folder's file overrides it member by member.
TEST(BalanceCommand, CountsTheUsersSettingsUnlessTheWorkingFoldersOverrideThem) {
  ContractLaunch contract;
  contract.user_settings(
      R"({"weekly_target_hours": 37, "holidays": "DK", "balance_from": "2026-03-30"})");
  // Mon 30 March to Wed 8 April: 4 of 8 working days ask 7.4 hours (Maundy
  // Thursday, Good Friday, Easter Monday and the day of leave are off).
  const PipedRun text = contract.run({"balance", "--as-of", "2026-04-08"});
  EXPECT_EQ(text.exit_code, 0) << text.errors;
  EXPECT_EQ(text.errors, "");
  EXPECT_EQ(text.output,
            "Balance on 2026-04-08: +0.40 hours (since 2026-03-30; 37 hours a week; public "
            "holidays of Denmark; 4 days off, 1 of them absence)\n");
  const PipedRun json_run = contract.run({"balance", "--as-of", "2026-04-08", "--format", "json"});
  EXPECT_EQ(json_run.exit_code, 0) << json_run.errors;
  EXPECT_EQ(json_run.output,
            "{\n    \"from\": \"2026-03-30\",\n    \"as_of\": \"2026-04-08\",\n"
            "    \"hours\": 30.00,\n    \"target\": 29.60,\n    \"opening\": 0.00,\n"
            "    \"balance\": 0.40,\n    \"days_off\": 4,\n    \"absent_days\": 2\n}\n");

  // 30 hours on four days ask 7.5 of each, no public holidays, an opening
  // balance: six days asked for, the leave off.
  contract.working_settings(R"({"holidays": "none", "weekly_target_hours": 30,
                                "work_days": ["mon", "tue", "wed", "thu"],
                                "opening_balance_hours": 2.5})");
  const PipedRun overridden = contract.run({"balance", "--as-of", "2026-04-08"});
  EXPECT_EQ(overridden.exit_code, 0) << overridden.errors;
  EXPECT_EQ(overridden.output,
            "Balance on 2026-04-08: -12.50 hours (since 2026-03-30, opening +2.50; 30 hours a "
            "week; no public holidays; 1 day off, 1 of them absence)\n");
  // The options win over both files: 37 hours on the four days ask 9.25 of each.
  const PipedRun options =
      contract.run({"balance", "--as-of", "2026-04-01", "--target", "37", "--holidays", "DK"});
  EXPECT_EQ(options.output,
            "Balance on 2026-04-01: -2.75 hours (since 2026-03-30, opening +2.50; 37 hours a "
            "week; public holidays of Denmark; 0 days off)\n");
}

TEST(BalanceCommand, WithoutATargetOrBeforeItsFirstDayItIsAUsageError) {
  ContractLaunch contract;
  contract.working_settings(R"({"weekly_target_hours": "37", "balance_from": "2026-03-30"})");
  const PipedRun untargeted = contract.run({"balance", "--as-of", "2026-04-08"});
  EXPECT_EQ(untargeted.exit_code, 2);
  EXPECT_EQ(untargeted.output, "");
  EXPECT_EQ(untargeted.errors,
            "plivex: warning: ignoring weekly_target_hours in config.json: not a number of hours "
            "from 0 to 168\n"
            "plivex balance: no weekly target to measure against: give --target HOURS, or set "
            "\"weekly_target_hours\" in config.json; see 'plivex balance --help'\n");
  const PipedRun early = contract.run({"balance", "--as-of", "2026-03-29", "--target", "37"});
  EXPECT_EQ(early.exit_code, 2);
  EXPECT_EQ(early.errors,
            "plivex balance: --as-of 2026-03-29 is before the balance's first day, 2026-03-30 "
            "(\"balance_from\"); see 'plivex balance --help'\n");
  // A first day still to come has nothing to count: the opening balance.
  contract.working_settings(R"({"weekly_target_hours": 37, "balance_from": "9999-12-31",
                                "opening_balance_hours": 4})");
  const PipedRun ahead = contract.run({"balance"});
  EXPECT_EQ(ahead.exit_code, 0) << ahead.errors;
  EXPECT_NE(ahead.output.find(": +4.00 hours (since 9999-12-31, opening +4.00; 37 hours a week; "
                              "no public holidays; 0 days off)\n"),
            std::string::npos)
      << ahead.output;
  // None of them signed in.
  EXPECT_TRUE(contract.service.requests().empty());
}

// Every day off the contract knows, in each format, and each bad setting
// its own warning line while the rest holds.
TEST(SummaryCommand, CountsHolidaysOwnDaysOffTheCalendarAndAbsences) {
  ContractLaunch contract;
  write_file(contract.launch.work_dir / "leave.ics", k_leave_calendar);
  contract.working_settings(R"({"weekly_target_hours": 37, "holidays": "DK", "theme": "normal",
                                "days_off": ["2026-03-31", "31/3"], "work_days": ["mon", "mon"],
                                "days_off_calendar": "leave.ics"})");
  const std::vector<std::string> period = {"--from", "2026-03-30", "--to", "2026-04-08",
                                           "--by",   "week"};
  std::vector<std::string> csv = {"summary", "--format", "csv"};
  csv.insert(csv.end(), period.begin(), period.end());
  const PipedRun csv_run = contract.run(csv);
  EXPECT_EQ(csv_run.exit_code, 0) << csv_run.errors;
  EXPECT_EQ(csv_run.errors,
            "plivex: warning: ignoring days_off in config.json: \"31/3\" is not a day YYYY-MM-DD or "
            "a range YYYY-MM-DD..YYYY-MM-DD\n"
            "plivex: warning: ignoring work_days in config.json: not a list of days from \"mon\" "
            "to \"sun\", at least one and none twice\n");
  // Week 14 asks only Monday: the 31st is an own day off, the 1st leave in
  // the calendar, the 2nd and 3rd holidays; week 15 asks the 7th.
  EXPECT_EQ(csv_run.output,
            "period,start,end,days,hours,target,difference,balance,days_off,absent_days\r\n"
            "2026-W14,2026-03-30,2026-04-05,3,22.50,7.40,15.10,15.10,4,0\r\n"
            "2026-W15,2026-04-06,2026-04-08,1,7.50,7.40,0.10,15.20,2,2\r\n");

  std::vector<std::string> table = {"summary"};
  table.insert(table.end(), period.begin(), period.end());
  const PipedRun table_run = contract.run(table);
  EXPECT_EQ(table_run.exit_code, 0) << table_run.errors;
  for (const char* line :
       {"Hours per week (public holidays of Denmark)\n",
        " PERIOD    DAYS  HOURS  TARGET  DIFFERENCE  BALANCE  OFF  ABSENT",
        " TOTAL        4  30.00   14.80      +15.20             6       2",
        "\nPublic holidays: 2026-04-02 Maundy Thursday, 2026-04-03 Good Friday, 2026-04-05 Easter "
        "Sunday, 2026-04-06 Easter Monday\n1 absence day taken off the target\n"}) {
    EXPECT_NE(table_run.output.find(line), std::string::npos) << line << table_run.output;
  }
  std::vector<std::string> json_args = {"summary", "--format", "json", "--holidays", "none"};
  json_args.insert(json_args.end(), period.begin(), period.end());
  const json objects = json::parse(contract.run(json_args).output);
  ASSERT_EQ(objects.size(), 2U);
  // Without the holidays week 14 asks three days and week 15 two.
  EXPECT_EQ(objects[0]["target"], 22.2);
  EXPECT_EQ(objects[0]["days_off"], 2);
  EXPECT_EQ(objects[1]["target"], 14.8);
  EXPECT_EQ(objects[1]["days_off"], 1);
  EXPECT_EQ(objects[1]["absent_days"], 2);

  // A calendar that cannot be read is one warning line, and ignored.
  write_file(contract.launch.work_dir / "leave.ics", "not a calendar");
  const PipedRun unread = contract.run(csv);
  EXPECT_EQ(unread.exit_code, 0);
  EXPECT_NE(unread.errors.find(
                "plivex: warning: ignoring days_off_calendar leave.ics: not an iCalendar file\n"),
            std::string::npos)
      << unread.errors;
  EXPECT_NE(unread.output.find("2026-W14,2026-03-30,2026-04-05,3,22.50,14.80,7.70,7.70,3,0"),
            std::string::npos)
      << unread.output;
}

TEST(ConfigCommand, ShowsEachSettingWithItsFileAndWhereCredentialsComeFrom) {
  ContractLaunch contract;
  contract.user_settings(R"({"weekly_target_hours": 37, "holidays": "SE"})");
  contract.working_settings(R"({"holidays": "DK", "days_off": ["2026-07-06..2026-07-24"],
                                "theme": 7})");
  write_dotenv(contract.launch.work_dir / ".env", "PLIVEX_PASSWORD=demo\n");
  contract.launch.env.erase("PLIVEX_PASSWORD");
  const std::string user_file = (contract.config_home / "plivex" / "config.json").string();
  const PipedRun text = contract.run({"config"});
  EXPECT_EQ(text.exit_code, 0) << text.errors;
  EXPECT_EQ(text.errors,
            "plivex: warning: ignoring theme in config.json: not \"fallout\" or \"normal\"\n");
  for (const std::string& line : std::vector<std::string>{
           "Settings (config.json in the working folder over " + user_file + "):\n",
           "  weekly_target_hours     37  ",
           "  holidays                \"DK\"  ",
           "  days_off                [\"2026-07-06..2026-07-24\"]  ",
           "  work_days               [\"mon\", \"tue\", \"wed\", \"thu\", \"fri\"]  ",
           "Credentials for " + contract.service.base_url() + ":\n",
           "  e-mail    PLIVEX_EMAIL in the environment\n",
           "  password  PLIVEX_PASSWORD in " + (contract.launch.work_dir / ".env").string() + "\n",
       }) {
    EXPECT_NE(text.output.find(line), std::string::npos) << line << '\n' << text.output;
  }
  EXPECT_NE(text.output.find(user_file + "\n  holidays"), std::string::npos) << text.output;
  EXPECT_EQ(text.output.find("demo\n"), std::string::npos);  // never the secret

  const json config = json::parse(contract.run({"config", "--format", "json"}).output);
  EXPECT_EQ(config["settings"]["weekly_target_hours"],
            (json{{"value", 37}, {"from", user_file}}));
  EXPECT_EQ(config["settings"]["holidays"], (json{{"value", "DK"}, {"from", "config.json"}}));
  EXPECT_EQ(config["settings"]["theme"], (json{{"value", "fallout"}, {"from", "default"}}));
  EXPECT_EQ(config["ignored"][0]["key"], "theme");
  EXPECT_EQ(config["credentials"]["email"], (json{{"from", "environment"},
                                                 {"variable", "PLIVEX_EMAIL"}}));
  EXPECT_EQ(config["credentials"]["password"]["from"], "dotenv");
  EXPECT_EQ(config["credentials"]["keyring"]["available"], false);
  // Nothing was fetched or signed in for.
  EXPECT_TRUE(contract.service.requests().empty());
}

// The dialogue warns of each bad setting at start, and its summary counts
// the contract, lists the holidays and ends with the running balance.
TEST(SummaryFlow, TheDialoguesSummaryEndsWithTheBalance) {
  ContractLaunch contract;
  contract.user_settings(R"({"weekly_target_hours": 37, "balance_from": "2026-03-30"})");
  contract.working_settings(R"({"theme": "normal", "holidays": "DK", "work_days": [],
                                "absence_reduces_target": "yes"})");
  contract.launch.env["LANG"] = "C.UTF-8";
  const auto plivex = contract.launch.start(50, 140);
  Flow flow(*plivex);
  // In the order of the settings' table.
  ASSERT_TRUE(flow.expect("Warning: ignoring absence_reduces_target in config.json: not true or "
                          "false."))
      << plivex->screen();
  ASSERT_TRUE(flow.expect("Warning: ignoring work_days in config.json: not a list of days from "
                          "\"mon\" to \"sun\", at least one and none twice."))
      << plivex->screen();
  ASSERT_TRUE(flow.expect("What would you like to do?"));
  flow.pick(k_menu_summary);
  enter_custom_range(flow, false, "2026-03-30", "2026-04-08");
  ASSERT_TRUE(flow.expect("Group by:")) << plivex->screen();
  ASSERT_TRUE(flow.expect("Year")) << plivex->screen();
  flow.type(keys::enter);
  ASSERT_TRUE(flow.expect("Hours per week (public holidays of Denmark)")) << plivex->screen();
  ASSERT_TRUE(flow.expect("Public holidays: 2026-04-02 Maundy Thursday")) << plivex->screen();
  ASSERT_TRUE(flow.expect("1 absence day taken off the target")) << plivex->screen();
  ASSERT_TRUE(flow.expect("(since 2026-03-30; 37 hours a week; public holidays of Denmark;"))
      << plivex->screen();
  ASSERT_TRUE(flow.expect("What would you like to do?"));
  EXPECT_NE(without_escapes(plivex->raw_output()).find("Balance on "), std::string::npos);
  flow.pick(k_menu_leave);
  EXPECT_EQ(plivex->wait_exit(k_flow_wait), 0);
}

}  // namespace
}  // namespace plivex::testing

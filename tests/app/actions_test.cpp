// SPDX-License-Identifier: MIT
#include <chrono>
#include <sstream>

#include <gtest/gtest.h>

#include "app/actions.hpp"
#include "app/dialogue_messages.hpp"
#include "app/menu.hpp"
#include "app/session.hpp"
#include "app/shell.hpp"
#include "service/plivex_client.hpp"
#include "support/fake_keyring.hpp"
#include "service/recording_transport.hpp"
#include "support/shell_on.hpp"
#include "support/scripted_prompter.hpp"
#include "support/temp_dir.hpp"

namespace plivex::app::actions_test {
namespace {

// The first two records lie in the March period and the third a day after it, so output that
// leaves April out shows the period being applied. The hours are picked for rounding: 7.333 twice
// is 14.666, shown as 14.67, while two rounded 7.33 would give 14.66. One text has a comma, which
// CSV has to quote, and the other has square brackets, which must come out as they are.
constexpr const char* k_records = R"([
  {"Date": "2024-03-02T08:00:00", "ActualShiftHours": 7.333, "ActualShiftText": "Shift, late"},
  {"Date": "2024-03-05T08:00:00", "ActualShiftHours": 7.333, "ActualShiftText": "[bold]x[/x]"},
  {"Date": "2024-04-01T08:00:00", "ActualShiftHours": 9.0}
])";

// Midnight at the start of 1 April 2024, local time: the whole of March is past, yet the third
// record's day is today and not in the future.
const calendar::LocalDateTime k_day_after_the_period{
    std::chrono::local_days{std::chrono::year{2024} / 4 / 1}};

// A signed-in dialogue in the plain theme (or the one named, with the other
// configuration members given), already answering the period prompts with
// 2024-03-01 to 2024-03-31, whose period request gives `period_body` and
// every other request an empty list, or `window` when given. Its clock reads
// a day after the period, so that every day of the period can be worked.
struct Dialogue {
  // Members are built in the order declared here, whatever the constructor's initializer list
  // says. The shell takes out, prompter and dir, the session takes shell, client, keyring and
  // environment, and the messages take the shell, so each has to stay below what it uses.
  plivex::testing::TempDir dir;
  std::ostringstream out;
  // These three answers are used up by the period prompts. A test that needs further answers adds
  // them behind these before it calls run().
  plivex::testing::ScriptedPrompter prompter{{"Custom range...", "2024-03-01", "2024-03-31"}};
  plivex::testing::RecordingTransport transport;
  service::PlivexClient client{transport, "https://plivex.test"};
  Shell shell;
  plivex::testing::FakeKeyring keyring;
  Environment environment = Environment::from_map({});
  Session session{shell, client, keyring, environment};
  DialogueMessages messages{shell};

  // Each argument has a default, so a test names just what it changes: the period's records, then
  // the theme, then the reply to other requests, then further configuration.
  explicit Dialogue(std::string period_body = k_records, const char* theme = "normal",
                    service::TransportResult window = plivex::testing::reply(200, "[]"),
                    const nlohmann::ordered_json& config = nlohmann::ordered_json::object())
      : shell{plivex::testing::shell_on(with_theme(config, theme), console_options(out), prompter,
                                        [] { return k_day_after_the_period; },
                                        dir / "config.json")} {
    // The token is set directly, so no login has to be scripted. The body and the other reply are
    // captured by value because the constructor's parameters are gone by the time an action sends
    // its requests. The period's reply has status 200 whatever its body, so a test makes that
    // request fail with a broken body such as "[1,".
    client.session_token = "token";
    transport.respond = [period_body, window](const service::HttpRequest& request) {
      bool period = request.url.find("/shifts/period/") != std::string::npos;
      return period ? plivex::testing::reply(200, period_body) : window;
    };
  }

  // Runs the menu's action as the dialogue does.
  void run(ActionId action) { run_in_dialogue(action_of(action), session, messages); }

  // The configuration is taken by value, so the caller's object stays as it was. The theme is
  // written last and replaces a "theme" member already there.
  static nlohmann::ordered_json with_theme(nlohmann::ordered_json config, const char* theme) {
    config["theme"] = theme;
    return config;
  }

  // The options keep a pointer to the stream, not a copy, so the stream must live as long as the
  // shell that prints to it.
  static ui::ConsoleOptions console_options(std::ostringstream& out) {
    ui::ConsoleOptions options;
    options.out = &out;
    return options;
  }
};

// The records arrive oldest first and the table turns them round. Comparing the whole output also
// proves that the April record is left out of both the rows and the count of days.
TEST(CalculateCheckins, PrintsTheTableNewestFirstThenTheSummary) {
  Dialogue session;
  session.run(ActionId::report);

  EXPECT_EQ(session.out.str(),
            "        Recent Work Days\n"
            " DATE        HOURS  DETAILS     \n"
            " 2024-03-05   7.33  [bold]x[/x] \n"
            " 2024-03-02   7.33  Shift, late \n"
            "╭──────── Work Statistics ─────────╮\n"
            "│ PERIOD: 2024-03-01 TO 2024-03-31 │\n"
            "│ DAYS WORKED: 2                   │\n"
            "│ TOTAL HOURS: 14.67               │\n"
            "╰──────────────────────────────────╯\n");
}

// The second case has a record, but its day is 1 April, one past the period's end, so it must read
// the same as an empty list.
TEST(CalculateCheckins, NothingToShowPrintsOneLine) {
  struct Case {
    const char* period_body;
    const char* want;
  };
  const Case cases[] = {
      // Every request answered, with nothing in it: a quiet period.
      {"[]", "WARNING: NO LOG ENTRIES DETECTED.\n"},
      {R"([{"Date": "2024-04-01T08:00:00", "ActualShiftHours": 9.0}])",
       "WARNING: NO LOG ENTRIES DETECTED.\n"},
  };
  // A fresh dialogue for each case keeps the output and the scripted answers of one case out of
  // the next.
  for (const auto& c : cases) {
    Dialogue session(c.period_body);
    session.run(ActionId::report);
    EXPECT_EQ(session.out.str(), c.want) << c.period_body;
  }
}

// What failed for good is said before what arrived is shown, and a period
// of which nothing arrived is a retrieval failure.
TEST(CalculateCheckins, SaysHowManyRequestsFailed) {
  struct Case {
    const char* name;
    const char* theme;
    std::string period_body;  // "500" for a failed request
    std::string want_start;
  };
  const Case cases[] = {
      {"one of two, normal", "normal", k_records,
       "Warning: 1 of 2 requests failed; the figures may be incomplete.\n"
       "        Recent Work Days\n"},
      {"one of two, retro", "fallout", k_records,
       "WARNING: 1 OF 2 REQUESTS FAILED. FIGURES MAY BE INCOMPLETE.\n"
       "LOG ENTRIES: ACTUAL WORKED SHIFTS\n"},
      {"one failed, the other empty", "normal", "[]",
       "Warning: 1 of 2 requests failed; the figures may be incomplete.\n"
       "WARNING: NO LOG ENTRIES DETECTED.\n"},
      {"both failed", "fallout", "[1,", "FATAL ERROR: DATA RETRIEVAL FAILURE.\n"},
  };
  for (const auto& c : cases) {
    // The other request fails with status 500 in all these cases, so the period's body decides the
    // count: readable JSON gives one failure of two, and the cut-off "[1," makes it both.
    Dialogue session(c.period_body, c.theme, plivex::testing::reply(500));
    session.run(ActionId::report);
    // The start is enough here, since the table that follows is compared in full by another test.
    EXPECT_TRUE(session.out.str().starts_with(c.want_start)) << c.name << "\n" << session.out.str();
    // With nothing retrieved the message must stand alone, so the whole output is compared. The
    // name is made a std::string because comparing two char pointers would compare addresses.
    if (std::string(c.name) == "both failed") {
      EXPECT_EQ(session.out.str(), c.want_start);
    }
  }
}

// An answer of nullopt stands for a cancelled prompt. Cancelling either prompt, or leaving the
// name empty, ends the export without a word. The name with "[b]" in it must be printed literally.
TEST(ExportWorkedHours, ReportsTheOutcomeWithTheNameAsTyped) {
  struct Case {
    const char* name;
    std::optional<std::string> format;
    std::optional<std::string> file_name;  // under the session's directory
    std::string want_out;                  // "{}" stands for the directory
  };
  const Case cases[] = {
      {"written", "CSV", "[b]out.csv", "DATA EXPORTED SUCCESSFULLY TO: {}/[b]out.csv\n"},
      {"missing directory", "JSON", "missing/out.json",
       "ERROR SAVING FILE: No such file or directory: '{}/missing/out.json'\n"},
      {"format cancelled", std::nullopt, std::nullopt, ""},
      {"name cancelled", "XLSX", std::nullopt, ""},
      {"empty name", "XLSX", "", ""},
  };
  for (const auto& c : cases) {
    Dialogue session;
    std::string dir = session.dir.path().string();
    session.prompter.add(c.format);
    // A name is put under the temporary directory unless it is cancelled or empty. Prefixing an
    // empty name would turn it into the directory's path, and the case would no longer test an
    // empty answer.
    session.prompter.add(c.file_name && !c.file_name->empty() ? dir + "/" + *c.file_name
                                                              : c.file_name);
    session.run(ActionId::export_days);

    std::string want = c.want_out;
    // The directory differs from run to run, so it is filled in here. The silent cases have no
    // "{}" and are left alone.
    if (auto at = want.find("{}"); at != std::string::npos) {
      want.replace(at, 2, dir);
    }
    EXPECT_EQ(session.out.str(), want) << c.name;
  }
}

TEST(ExportWorkedHours, OffersTheDefaultNameAndWritesTheDaysOldestFirst) {
  Dialogue session;
  std::string path = (session.dir / "out.csv").string();
  session.prompter.add("CSV");
  session.prompter.add(path);
  session.run(ActionId::export_days);

  // The offered name is built from the period's first and last day, written without dashes:
  // 2024-03-01 becomes 20240301.
  EXPECT_EQ(session.prompter.asked.back(),
            "text:Enter filename:|plivex_export_20240301_20240331.csv");
  // The file runs oldest first, unlike the table on the screen. Lines end in CR LF, and the text
  // with a comma is quoted so that it stays one field.
  EXPECT_EQ(plivex::testing::read_file(path),
            "Date,Hours,Details\r\n"
            "2024-03-02,7.33,\"Shift, late\"\r\n"
            "2024-03-05,7.33,[bold]x[/x]\r\n");
}

// 2 March 2024 is a Saturday in ISO week 9 and 5 March a Tuesday in week 10, so each worked day
// gets a row of its own. Weeks 11 to 13 have no work but still appear, because the period reaches
// through 31 March, the Sunday of week 13.
TEST(ShowSummary, OffersTheGroupingThatSuitsThePeriodThenPrintsTheBars) {
  Dialogue session;
  session.prompter.add("Week");
  session.run(ActionId::summary);

  // 31 days: weeks are offered first.
  EXPECT_EQ(session.prompter.asked.back(), "select:Group by:|Week");
  EXPECT_EQ(session.prompter.choices_shown.back(),
            (std::vector<std::string>{"Week", "Month", "Year"}));
  // Both worked weeks have the same unrounded hours, so both bars fill the column's 42 cells even
  // though one row is printed as 7.34.
  std::string full;
  for (int i = 0; i < 42; ++i) {
    full += "\u2588";
  }
  EXPECT_EQ(session.out.str(),
            "                      Hours per week (no public holidays)\n"
            " PERIOD    DAYS  HOURS  OFF  ABSENT                                             \n"
            // Two days of 7.333... hours: the first week takes the hundredth
            // that makes the column add up to the total.
            " 2024-W09     1   7.34    0       0  " + full + " \n"
            " 2024-W10     1   7.33    0       0  " + full + " \n"
            " 2024-W11     0   0.00    0       0                                             \n"
            " 2024-W12     0   0.00    0       0                                             \n"
            " 2024-W13     0   0.00    0       0                                             \n"
            " TOTAL        2  14.67    0       0                                             \n");
}

// Forty hours a week are 8 a weekday. March asks 21 times 8, or 168, and 14.67 less 168 is
// -153.33. The last line counts from 1 January instead: 14.67 less 520 is -505.33. The table's own
// balance starts with the period, which is why the two figures differ.
TEST(ShowSummary, TheConfigurationsTargetInTheRetroTheme) {
  Dialogue session(k_records, "fallout", plivex::testing::reply(200, "[]"),
                  {{"weekly_target_hours", 40}});
  session.prompter.add("Month");
  session.run(ActionId::summary);

  EXPECT_EQ(session.prompter.asked.back(), "select:GROUP BY:|Week");
  // March 2024 has 21 weekdays; the bar marks the 168 hours they ask for.
  // The balance runs from 1 January, whose days are fetched again: 65
  // weekdays through 31 March ask 520 hours.
  EXPECT_EQ(session.out.str(),
            "                      HOURS PER MONTH (NO PUBLIC HOLIDAYS)\n"
            " PERIOD   DAYS  HOURS  TARGET  DIFFERENCE  BALANCE  OFF  ABSENT                 \n"
            " 2024-03     2  14.67  168.00     -153.33  -153.33    0       0  █▎           │ \n"
            " TOTAL       2  14.67  168.00     -153.33             0       0                 \n"
            "BALANCE ON 2024-03-31: -505.33 HOURS (SINCE 2024-01-01; 40 HOURS A WEEK; NO PUBLIC "
            "HOLIDAYS; 0 DAYS OFF)\n");
}

// The first case has worked days, so its empty output comes from the cancelled grouping alone. The
// other two keep a quiet period apart from a failed retrieval.
TEST(ShowSummary, ACancelledOrEmptyPeriodShowsNoTable) {
  struct Case {
    const char* name;
    const char* period_body;
    int window_status;
    std::optional<std::string> grouping;
    const char* want;
  };
  const Case cases[] = {
      {"grouping cancelled", k_records, 200, std::nullopt, ""},
      {"no worked day", "[]", 200, "Week", "WARNING: NO LOG ENTRIES DETECTED.\n"},
      {"nothing arrived", "[1,", 500, "Week", "FATAL ERROR: DATA RETRIEVAL FAILURE.\n"},
  };
  for (const auto& c : cases) {
    // The body stays an empty list for both statuses, so the status alone decides whether this
    // request counts as failed.
    Dialogue session(c.period_body, "normal", plivex::testing::reply(c.window_status, "[]"));
    session.prompter.add(c.grouping);
    session.run(ActionId::summary);
    EXPECT_EQ(session.out.str(), c.want) << c.name;
  }
}

}  // namespace
}  // namespace plivex::app::actions_test

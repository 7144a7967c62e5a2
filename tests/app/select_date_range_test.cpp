// SPDX-License-Identifier: MIT
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/period_words.hpp"
#include "app/select_date_range.hpp"
#include "app/shell.hpp"
#include "support/shell_on.hpp"
#include "support/scripted_prompter.hpp"
#include "support/temp_dir.hpp"
#include "workdays/local_date_time.hpp"

namespace plivex::app::select_date_range_test {
namespace {

using workdays::Period;

using namespace std::chrono_literals;
using testing::local;
using testing::ScriptedPrompter;

// A shell on a string stream whose clock moves one day on every reading, so
// that each default shows when the clock was read.
struct Fixture {
  // The count goes up after it is used, so the first reading is 10 March 09:30 and the second 11
  // March 09:30. The lambda captures this, so a Fixture must stay where it was built.
  explicit Fixture(std::vector<std::optional<std::string>> answers, const char* theme = "normal")
      : prompter(std::move(answers)),
        shell(testing::shell_on(
            nlohmann::ordered_json{{"theme", theme}}, ui::ConsoleOptions{&out}, prompter,
            [this] { return local(2026, 3, 10, 9, 30) + 24h * clock_reads++; },
            dir / "config.json", calendar::Date{})) {}

  testing::TempDir dir;
  std::ostringstream out;
  ScriptedPrompter prompter;
  int clock_reads = 0;
  // Declared last because its initialiser uses the members above, among them the config path in
  // dir and the address of out.
  Shell shell;
};

TEST(SelectDateRange, APresetReadsTheClockOnceAfterTheChoice) {
  Fixture f({"This Month"});
  // The start keeps the clock's time of day, 09:30, rather than midnight. A second reading for the
  // end would have put it on 11 March.
  EXPECT_EQ(select_date_range(f.shell),
            (Period{local(2026, 3, 1, 9, 30), local(2026, 3, 10, 9, 30)}));
  EXPECT_EQ(f.prompter.asked, std::vector<std::string>{"select:Select period:"});
  EXPECT_EQ(f.prompter.choices_shown, std::vector<std::vector<std::string>>{period_choices()});
  EXPECT_EQ(f.clock_reads, 1);
  EXPECT_EQ(f.out.str(), "");
}

TEST(SelectDateRange, AsksBothDatesAgainUntilTheyMakeAPeriod) {
  Fixture f({"Custom range...", "2026-02-30", "2026-03-01",  // no such date
             "2026-03-10", "2026-03-01",                     // start after end
             "1926-03-01", "2026-03-02",                     // beyond a hundred years
             "2026-03-01", "2026-3- 9"});
  // The last answer has a one-digit month and a blank before the day, and still reads as 9 March.
  // Three passes fail before it, one for each line of output, and after each failure both dates
  // are asked for again.
  EXPECT_EQ(select_date_range(f.shell), (Period{local(2026, 3, 1), local(2026, 3, 9)}));
  // The defaults show one reading spent before the date prompts (10 March), then one for each
  // prompt. The first start is 11 March less 30 days, 9 February; the first end is the next
  // reading, 12 March; the second pass uses 13 and 14 March.
  EXPECT_EQ(f.prompter.asked, (std::vector<std::string>{
                                  "select:Select period:",
                                  "text:Start date (YYYY-MM-DD):|2026-02-09",
                                  "text:End date (YYYY-MM-DD):|2026-03-12",
                                  "text:Start date (YYYY-MM-DD):|2026-02-11",
                                  "text:End date (YYYY-MM-DD):|2026-03-14",
                                  "text:Start date (YYYY-MM-DD):|2026-02-13",
                                  "text:End date (YYYY-MM-DD):|2026-03-16",
                                  "text:Start date (YYYY-MM-DD):|2026-02-15",
                                  "text:End date (YYYY-MM-DD):|2026-03-18",
                              }));
  EXPECT_EQ(f.out.str(),
            "ERROR: INVALID DATA FORMAT.\nERROR: INVALID CHRONOLOGY.\n"
            "ERROR: PERIOD LONGER THAN 100 YEARS.\n");
}

TEST(SelectDateRange, TreatsOneCancelledDateAsUnreadable) {
  // A cancelled period choice leads to the date prompts as "Custom range..." does. It does not
  // count towards the two cancelled dates in a row that end the dialogue: the first start date is
  // cancelled right after it, yet the prompts go on. An answered date between two cancelled ones
  // starts the count afresh.
  Fixture f({std::nullopt, std::nullopt, "2026-03-01", "2026-03-02", std::nullopt, "2026-03-02",
             "2026-03-02"},
            "fallout");
  // A period may start and end on the same date.
  EXPECT_EQ(select_date_range(f.shell), (Period{local(2026, 3, 2), local(2026, 3, 2)}));
  EXPECT_EQ(f.prompter.asked, (std::vector<std::string>{
                                  "select:SELECT TEMPORAL RANGE:",
                                  "text:ENTER START DATE (YYYY-MM-DD):|2026-02-09",
                                  "text:ENTER END DATE (YYYY-MM-DD):|2026-03-12",
                                  "text:ENTER START DATE (YYYY-MM-DD):|2026-02-11",
                                  "text:ENTER END DATE (YYYY-MM-DD):|2026-03-14",
                                  "text:ENTER START DATE (YYYY-MM-DD):|2026-02-13",
                                  "text:ENTER END DATE (YYYY-MM-DD):|2026-03-16",
                              }));
  EXPECT_EQ(f.out.str(), "ERROR: INVALID DATA FORMAT.\nERROR: INVALID DATA FORMAT.\n");
}

TEST(SelectDateRange, GivesUpOnTheSecondDateCancelledInARow) {
  struct Case {
    const char* name;
    std::vector<std::optional<std::string>> answers;
    // Counts the period choice too: 3 is the choice and both dates of one pass.
    std::size_t want_asked;
    const char* want_out;
  };
  // In the second case the cancelled end date completes a failed pass, which prints its error. The
  // cancelled start date after it ends the dialogue before another end date is asked for, hence 4
  // prompts and not 5.
  const Case cases[] = {
      {"both dates of a pass", {"Custom range...", std::nullopt, std::nullopt}, 3, ""},
      {"the end date, then the next start date",
       {"Custom range...", "2026-03-01", std::nullopt, std::nullopt},
       4,
       "ERROR: INVALID DATA FORMAT.\n"},
  };
  for (const Case& c : cases) {
    // Answers are left over: it is the user leaving, not the input ending.
    auto answers = c.answers;
    answers.emplace_back("2026-03-01");
    Fixture f(answers);
    EXPECT_EQ(select_date_range(f.shell), std::nullopt) << c.name;
    EXPECT_EQ(f.prompter.asked.size(), c.want_asked) << c.name;
    EXPECT_EQ(f.out.str(), c.want_out) << c.name;
  }
}

TEST(SelectDateRange, GivesUpWhenBothDatesGoUnanswered) {
  // The script runs out as closed input does: every prompt answers nothing.
  Fixture f({"Custom range..."});
  EXPECT_EQ(select_date_range(f.shell), std::nullopt);
  EXPECT_EQ(f.prompter.asked.size(), 3u);
  // The same prompts go unanswered as in the first case of the test above, but here no answers are
  // left over, and the error is printed.
  EXPECT_EQ(f.out.str(), "ERROR: INVALID DATA FORMAT.\n");
}

}  // namespace
}  // namespace plivex::app::select_date_range_test

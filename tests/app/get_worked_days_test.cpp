// SPDX-License-Identifier: MIT
#include "app/get_worked_days.hpp"

#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/shell.hpp"
#include "service/plivex_client.hpp"
#include "service/recording_transport.hpp"
#include "support/shell_on.hpp"
#include "support/scripted_prompter.hpp"
#include "support/temp_dir.hpp"
#include "workdays/local_date_time.hpp"

namespace plivex::app::get_worked_days_test {
namespace {

using testing::local;
using testing::reply;

// Drives get_worked_days against a recording transport with the clock held at 31 March 2026, and
// checks how replies become days, counts and progress text. Fixture owns what a fetch needs; its
// get method queues two replies and asks for 1 to 31 March, which takes one request for the past
// window and one for the period. The tests then read the fetched result, the requests the
// transport recorded or the console output.
struct Fixture {
  explicit Fixture(bool interactive = false)
      : client(transport, "https://plivex.test"),
        shell(testing::shell_on(nlohmann::ordered_json{{"theme", "normal"}},
                                console_options(out, interactive), prompter,
                                [] { return local(2026, 3, 31); }, dir / "config.json")) {
    // Set here because get_worked_days returns nothing and sends no request while the token is
    // empty.
    client.session_token = "token";
  }

  // Static because it runs in the constructor's initialiser list, before shell exists; it works
  // from its arguments alone.
  static ui::ConsoleOptions console_options(std::ostringstream& out, bool interactive) {
    ui::ConsoleOptions options{&out};
    options.interactive = interactive;
    return options;
  }

  // A March whose one window answers `past` and whose period request
  // answers `period`.
  std::optional<FetchedDays> get(service::TransportResult past, service::TransportResult period) {
    // The replies are used in order, so the window's must stand first.
    transport.replies = {std::move(past), std::move(period)};
    return get_worked_days(client, shell, {local(2026, 3, 1), local(2026, 3, 31)});
  }

  // Members are built in the order declared here, whatever the initialiser list says, so transport
  // must precede client, and dir, out and prompter must precede shell.
  testing::TempDir dir;
  testing::RecordingTransport transport;
  service::PlivexClient client;
  std::ostringstream out;
  testing::ScriptedPrompter prompter;
  Shell shell;
};

TEST(GetWorkedDays, FoldsTheFetchedRecordsAndCountsTheRequests) {
  Fixture f;
  const auto fetched = f.get(reply(200, R"([{"Date": "2026-03-05", "Hours": 2}])"),
                             reply(200, R"([{"Date": "2026-03-05", "Hours": 3}])"));
  ASSERT_TRUE(fetched);
  ASSERT_EQ(fetched->days.size(), 1u);
  EXPECT_EQ(calendar::day_key(fetched->days.entries()[0].first), "2026-03-05");
  // Both replies hold a record for 5 March, so 2 and 3 hours add up to 5 on a single day, while
  // records still counts 2.
  EXPECT_EQ(fetched->days.entries()[0].second.hours, 5.0);
  EXPECT_EQ(fetched->requests, 2u);
  EXPECT_EQ(fetched->failed, 0u);
  EXPECT_EQ(fetched->records, 2u);
}

// A quiet period, a partial failure and a total one are told apart.
TEST(GetWorkedDays, TellsAQuietPeriodFromFailedRequests) {
  struct Case {
    const char* name;
    service::TransportResult past;
    service::TransportResult period;
    std::size_t want_failed;
    std::size_t want_records;
    std::size_t want_days;
  };
  // The 1 April record arrived but lies outside the period, so it counts as 1 record and 0 days. A
  // reply with status 200 whose JSON breaks off counts as a failed request, not as an empty one.
  const Case cases[] = {
      {"both empty", reply(200, "[]"), reply(200, "[]"), 0, 0, 0},
      {"a record outside the period", reply(200, R"([{"Date": "2026-04-01", "Hours": 2}])"),
       reply(200, "[]"), 0, 1, 0},
      {"the window fails", reply(500), reply(200, R"([{"Date": "2026-03-02", "Hours": 1}])"), 1,
       1, 1},
      {"a malformed period answer", reply(200, "[]"), reply(200, R"([{"Date": "2026-03-02"},)"),
       1, 0, 0},
      {"both fail", service::TransportFailure::connection, reply(404), 2, 0, 0},
  };
  for (const Case& c : cases) {
    Fixture f;
    const auto fetched = f.get(c.past, c.period);
    ASSERT_TRUE(fetched) << c.name;
    EXPECT_EQ(fetched->requests, 2u) << c.name;
    EXPECT_EQ(fetched->failed, c.want_failed) << c.name;
    EXPECT_EQ(fetched->nothing_arrived(), c.want_failed == 2) << c.name;
    EXPECT_EQ(fetched->records, c.want_records) << c.name;
    EXPECT_EQ(fetched->days.size(), c.want_days) << c.name;
  }
}

TEST(GetWorkedDays, WithoutASessionTokenSendsNothing) {
  Fixture f;
  f.client.session_token.clear();
  EXPECT_FALSE(get_worked_days(f.client, f.shell, {local(2026, 3, 1), local(2026, 3, 31)}));
  EXPECT_TRUE(f.transport.requests.empty());
}

TEST(GetWorkedDays, TheSpinnerCountsTheRequestsDone) {
  Fixture f(/*interactive=*/true);
  ASSERT_TRUE(f.get(reply(200, "[]"), reply(200, "[]")));
  const std::string shown = f.out.str();
  // The count is shown before any request is done and again after the last; the 1/2 between them
  // is not checked.
  EXPECT_NE(shown.find("Fetching data... 0/2"), std::string::npos) << shown;
  EXPECT_NE(shown.find("Fetching data... 2/2"), std::string::npos) << shown;
}

}  // namespace
}  // namespace plivex::app::get_worked_days_test

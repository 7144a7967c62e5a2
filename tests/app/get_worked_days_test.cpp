// SPDX-License-Identifier: MIT
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "app/get_worked_days.hpp"
#include "app/shell.hpp"
#include "service/plivex_client.hpp"
#include "service/recording_transport.hpp"
#include "support/scripted_prompter.hpp"
#include "support/temp_dir.hpp"
#include "workdays/local_date_time.hpp"

namespace plivex::app {
namespace {

using testing::local;
using testing::reply;

struct Fixture {
  Fixture()
      : client(transport, "https://plivex.test"),
        shell(
            nlohmann::ordered_json::object(), ui::ConsoleOptions{&out}, prompter,
            [] { return local(2026, 3, 31); }, dir / "config.json") {
    client.session_token = "token";
  }

  std::optional<workdays::WorkDays> get(const char* past_body, const char* period_body) {
    transport.replies = {reply(200, past_body), reply(200, period_body)};
    return get_worked_days(client, shell, {local(2026, 3, 1), local(2026, 3, 31)});
  }

  testing::TempDir dir;
  testing::RecordingTransport transport;
  service::PlivexClient client;
  std::ostringstream out;
  testing::ScriptedPrompter prompter;
  Shell shell;
};

TEST(GetWorkedDays, FoldsTheFetchedRecords) {
  Fixture f;
  const auto days =
      f.get(R"([{"Date": "2026-03-05", "Hours": 2}])", R"([{"Date": "2026-03-05", "Hours": 3}])");
  ASSERT_TRUE(days);
  ASSERT_EQ(days->size(), 1u);
  EXPECT_EQ(days->entries()[0].first, "2026-03-05");
  EXPECT_EQ(days->entries()[0].second.hours, 5.0);
  EXPECT_EQ(f.transport.requests.size(), 2u);
}

TEST(GetWorkedDays, TellsNoRecordsFromNoWorkedDays) {
  Fixture f;
  EXPECT_EQ(f.get("[]", "[]"), std::nullopt);
  const auto outside = f.get(R"([{"Date": "2026-04-01", "Hours": 2}])", "[]");
  ASSERT_TRUE(outside);
  EXPECT_TRUE(outside->empty());

  f.client.session_token.clear();
  EXPECT_EQ(get_worked_days(f.client, f.shell, {local(2026, 3, 1), local(2026, 3, 31)}),
            std::nullopt);
}

}  // namespace
}  // namespace plivex::app

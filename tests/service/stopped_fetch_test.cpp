// SPDX-License-Identifier: MIT
// A fetch whose process is stopped (Ctrl-Z, SIGSTOP) for longer than the
// stall time-out and the deadline, then continued, completes: time spent
// stopped counts against no time-out, libcurl's included.
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>

#include <gtest/gtest.h>

#include "fake_plivex_service.hpp"
#include "service/curl_transport.hpp"
#include "service/plivex_client.hpp"
#include "service/shift_event_log.hpp"
#include "support/child_process.hpp"
#include "support/temp_dir.hpp"

namespace plivex::service::stopped_fetch_test {
namespace {

using namespace std::chrono;

// A year up to the fake's last day: seven windows, then the period.
const calendar::LocalDateTime k_end = local_days{2026y / 3 / 4} + 12h;

// Stops this process once `mark` exists, for longer than the time-outs, and
// continues it: a process cannot continue itself, so another one does it.
pid_t stop_and_continue_when(const std::filesystem::path& mark) {
  const std::string pid = std::to_string(::getpid());
  return testing::start_process(
      {"/bin/sh", "-c",
       "while [ ! -e '" + mark.string() + "' ]; do sleep 0.02; done; kill -STOP " + pid +
           "; sleep 6; kill -CONT " + pid},
      mark.parent_path() / "helper.out");
}

TEST(StoppedFetch, TimeSpentStoppedCountsAgainstNoTimeOut) {
  testing::TempDir dir;
  const auto mark = dir / "fetching";
  fake::FakePlivexService service;
  fake::RouteRule slow;
  slow.delay = seconds(1);  // the first windows are in flight when the stop comes
  service.set_route("past", slow);
  service.set_request_listener([&mark](const fake::LoggedRequest& request) {
    if (request.path.rfind("/actualshifts/", 0) == 0) {
      std::ofstream(mark).put('1');
    }
  });
  service.start();
  testing::write_file(dir / "ca.pem", service.cert_pem());

  FetchOptions options;
  options.stall_timeout = seconds(2);
  options.deadline = seconds(5);
  CurlTransport transport((dir / "ca.pem").string());
  PlivexClient client(transport, service.base_url(), options);
  ASSERT_TRUE(client.login("demo@plivex.example", "demo"));
  const pid_t helper = stop_and_continue_when(mark);
  testing::ShiftEventLog log;
  const auto outcome = client.fetch_employee_actual_shifts(k_end - days(365), k_end, log);
  int status = -1;
  ASSERT_EQ(::waitpid(helper, &status, 0), helper);
  EXPECT_EQ(status, 0);  // it did stop this process mid-fetch, and continued it

  ASSERT_TRUE(outcome.has_value());
  EXPECT_EQ(outcome->requests, 8u);
  EXPECT_EQ(outcome->failed, 0u);
  EXPECT_GT(outcome->records, 100u);
}

}  // namespace
}  // namespace plivex::service::stopped_fetch_test

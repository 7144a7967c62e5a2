// SPDX-License-Identifier: MIT
// The built plivex against a service that misbehaves in every way we could
// think of: each row signs in and, when that passes, asks for a report over a
// short custom range. Whatever the service does, plivex shows one themed
// line or the table, leaves with exit status 0, keeps ASan and UBSan quiet
// and restores the terminal.
#include <cctype>

#include <gtest/gtest.h>

#include "flows/flow_steps.hpp"

namespace plivex::testing::misbehaving_service_test {
namespace {

using nlohmann::json;

constexpr std::string_view k_sign_in_failed = "CRITICAL FAILURE: INVALID CREDENTIALS.";
constexpr std::string_view k_retrieval_failed = "FATAL ERROR: DATA RETRIEVAL FAILURE.";
constexpr std::string_view k_nothing_counted = "WARNING: NO LOG ENTRIES DETECTED.";
constexpr std::size_t k_mib = 1024 * 1024;

// Whose certificate plivex is told to trust.
enum class Trust { this_service, system_store, another_service };

struct Row {
  std::string name;
  json scenario;
  std::vector<std::string> want;  // shown in this order after sign-in or the report
  bool signs_in = true;
  Trust trust = Trust::this_service;
  std::string never = {};  // must not appear in the raw output
};

// Names the row when a check fails.
void PrintTo(const Row& row, std::ostream* out) { *out << row.name; }

const json k_good_record = {
    {"Date", "2026-03-02T08:00:00"}, {"ActualShiftHours", 7.5}, {"ActualShiftText", "Till"}};

json on_sign_in_paths(const json& rule) {
  return {{"/login/application", rule}, {"/Login", rule}, {"/login", rule}};
}

// Every sign-in path answers with `rule`.
json sign_in_answers(const json& rule) { return {{"routes", on_sign_in_paths(rule)}}; }

// Every shift request answers with `rule`.
json shifts_answer(const json& rule) { return {{"routes", {{"past", rule}, {"period", rule}}}}; }

// The past-shift window answers with `rule`; the period request with `records`.
json window_answers(const json& rule, const json& records) {
  return {{"routes", {{"past", rule}}}, {"period", {{"*", records}}}};
}

// No past-shift records; the period request answers with `rule`.
json period_answers(const json& rule) {
  return {{"past", json::object()}, {"routes", {{"period", rule}}}};
}

json body(const std::string& text) { return {{"body", text}}; }

// A few records and blanks up to `bytes`: the size without the cost of
// hundreds of thousands of records in a sanitizer build.
json padded_records(std::size_t bytes) {
  return {{"generate", {{"bytes", bytes}, {"item", k_good_record}, {"count", 3}}}};
}

json generated_openers(std::size_t bytes) {
  return {{"generate", {{"bytes", bytes}, {"repeat", "["}}}};
}

// Stands for the other service's origin in a scenario until the row runs.
constexpr std::string_view k_elsewhere = "@ELSEWHERE@";

std::vector<Row> rows() {
  const std::string elsewhere(k_elsewhere);
  std::string long_text;
  for (int i = 0; i < 4000; ++i) {
    long_text += "word ";
  }
  const json redirect = {{"status", 302}, {"headers", {{"Location", elsewhere + "/login"}}}};
  const json shift_redirect = {{"status", 302},
                               {"headers", {{"Location", elsewhere + "/actualshifts/past/x"}}}};
  const std::vector<std::string> sign_in_failed = {std::string(k_sign_in_failed)};
  // No path got an answer: the transport's reason follows.
  const std::vector<std::string> unanswered = {std::string(k_sign_in_failed),
                                               "No answer from https://127.0.0.1:"};
  const std::vector<std::string> untrusted = {
      std::string(k_sign_in_failed),
      "No answer from https://127.0.0.1:", "SSL certificate problem"};
  const std::string answered = "No answer from";
  const std::vector<std::string> retrieval_failed = {std::string(k_retrieval_failed)};
  const std::vector<std::string> half_failed = {
      "WARNING: 1 OF 2 REQUESTS FAILED. FIGURES MAY BE INCOMPLETE.",
      std::string(k_nothing_counted)};
  const std::vector<std::string> one_good_day = {"2026-03-02", "7.50", "TILL", "DAYS WORKED: 1"};
  const json first_path_floods = {{"login", {{"path", "/Login"}}},
                                  {"routes", {{"/login/application", padded_records(65 * k_mib)}}},
                                  {"past", json::object()},
                                  {"period", {{"*", json::array({k_good_record})}}}};
  return {
      {"sign-in: connection reset", sign_in_answers({{"reset", true}}), unanswered, false},
      {"sign-in: closed unanswered", sign_in_answers({{"drop", true}}), unanswered, false},
      {"sign-in: certificate not trusted", json::object(), untrusted, false, Trust::system_store},
      {"sign-in: another service's certificate", json::object(), untrusted, false,
       Trust::another_service},
      {"sign-in: redirect to another host", sign_in_answers(redirect), sign_in_failed, false,
       Trust::this_service, answered},
      {"sign-in: empty body", sign_in_answers(body("")), sign_in_failed, false, Trust::this_service,
       answered},
      {"sign-in: truncated JSON", sign_in_answers(body(R"({"SessionToken": "abc")")),
       sign_in_failed, false},
      {"sign-in: array, not object", sign_in_answers(body(R"([{"SessionToken": "abc"}])")),
       sign_in_failed, false},
      {"sign-in: token not text", sign_in_answers(body(R"({"SessionToken": 12345})")),
       sign_in_failed, false},
      {"sign-in: token with CR LF",
       sign_in_answers(body(R"({"SessionToken": "abc\r\nX-Evil: 1"})")), sign_in_failed, false},
      {"sign-in: 60 MiB of nesting",
       {{"routes", {{"/login/application", generated_openers(60 * k_mib)}}}},
       sign_in_failed,
       false},
      {"sign-in: first path over 64 MiB, next answers", first_path_floods, one_good_day},

      {"shifts: connection reset", shifts_answer({{"reset", true}}), retrieval_failed},
      {"shifts: redirect to another host", shifts_answer(shift_redirect), retrieval_failed},
      {"shifts: empty body", shifts_answer(body("")), retrieval_failed},
      {"shifts: truncated JSON", shifts_answer(body(R"([{"Date": "2026-03-02")")),
       retrieval_failed},
      {"shifts: object, not array", shifts_answer(body(R"({"Date": "2026-03-02"})")),
       retrieval_failed},
      // The window answered (empty), the period request failed: half known.
      {"shifts: body over 64 MiB", period_answers(padded_records(65 * k_mib)), half_failed},
      {"shifts: 60 MiB of nesting", period_answers(generated_openers(60 * k_mib)), half_failed},
      {"shifts: array of non-objects",
       shifts_answer(body(R"([1, "x", null, [], true, 2.5])")),
       {std::string(k_nothing_counted)}},
      {"shifts: one window fails, the period answers",
       window_answers({{"status", 500}}, json::array({k_good_record})), one_good_day},
      {"shifts: a number too large for a double loses its window",
       window_answers(body(R"([{"Date": "2026-03-02", "ActualShiftHours": 1e400}])"),
                      json::array({k_good_record})),
       one_good_day},
      {"shifts: members of the wrong types",
       window_answers({{"status", 500}}, json::array({{{"Date", 20260302}, {"ActualShiftHours", 8}},
                                                      {{"Date", "2026-03-03T08:00:00"},
                                                       {"ActualShiftHours", {{"h", 8}}},
                                                       {"StartTime", "2026-03-03T08:00:00"},
                                                       {"EndTime", "2026-03-03T12:00:00"},
                                                       {"ActualShiftText", {"a", "b"}}}})),
       {"2026-03-03", "4.00", R"(["A","B"])", "DAYS WORKED: 1"}},
      // Hours no day can hold are unreadable: skipped, so they never add up
      // past the largest double.
      {"shifts: hours no day can hold",
       window_answers({{"status", 500}},
                      json::array({{{"Date", "2026-03-02"}, {"ActualShiftHours", 1e308}},
                                   {{"Date", "2026-03-02"}, {"ActualShiftHours", 1e308}}})),
       {"WARNING: 2 RECORDS SKIPPED: HOURS UNREADABLE.", "WARNING: NO LOG ENTRIES DETECTED."}},
      {"shifts: escape codes and markup in a description",
       window_answers({{"status", 500}},
                      json::array({{{"Date", "2026-03-02"},
                                    {"ActualShiftHours", 1},
                                    {"ActualShiftText", "\x1b]0;owned\x07[error]x[/error]"}}})),
       {"\xEF\xBF\xBD]0;OWNED\xEF\xBF\xBD[ERROR]X[/ERROR]", "DAYS WORKED: 1"},
       true,
       Trust::this_service,
       "\x1b]0;"},
      {"shifts: a 20,000-character description",
       window_answers({{"status", 500}}, json::array({{{"Date", "2026-03-02"},
                                                       {"ActualShiftHours", 2},
                                                       {"ActualShiftText", long_text}}})),
       {"WORD WORD", "DAYS WORKED: 1", "TOTAL HOURS: 2.00"}},
      // 60 MiB arrive whole at the transport; parsing them here would take
      // half a minute in a sanitizer build, so a tenth of that.
      {"shifts: 6 MiB body",
       period_answers(padded_records(6 * k_mib)),
       {"2026-03-02", "22.50", "DAYS WORKED: 1"}},
  };
}

json with_origin(const json& scenario, const std::string& origin) {
  std::string text = scenario.dump();
  for (auto at = text.find(k_elsewhere); at != std::string::npos; at = text.find(k_elsewhere)) {
    text.replace(at, k_elsewhere.size(), origin);
  }
  return json::parse(text);
}

class MisbehavingService : public ::testing::TestWithParam<Row> {};

// One row: sign-in, the report when sign-in passes, then out.
TEST_P(MisbehavingService, EndsWithItsMessageAndACleanExit) {
  const Row& row = GetParam();
  // Redirects point here, and its certificate is one plivex must not accept.
  FakeServiceProcess elsewhere;
  FakeServiceProcess service(with_origin(row.scenario, elsewhere.base_url()));
  PlivexLaunch launch(service, "demo@plivex.example", "demo");
  if (row.trust == Trust::system_store) {
    launch.env.erase("PLIVEX_CA_BUNDLE");
  } else if (row.trust == Trust::another_service) {
    launch.env["PLIVEX_CA_BUNDLE"] = elsewhere.ca_file().string();
  }
  auto plivex = launch.start();
  Flow flow(*plivex);

  if (row.signs_in) {
    ASSERT_TRUE(flow.expect("AUTHENTICATION SUCCESSFUL.")) << plivex->screen();
    flow.expect("SELECT ACTION:");
    flow.pick(k_menu_calculate);
    enter_custom_range(flow, true, "2026-03-01", "2026-03-04");
  }
  for (const auto& want : row.want) {
    EXPECT_TRUE(flow.expect(want)) << want << "\n" << plivex->screen();
  }
  if (row.signs_in) {
    ASSERT_TRUE(flow.expect("SELECT ACTION:")) << plivex->screen();
    flow.pick(k_menu_leave);
    EXPECT_TRUE(flow.expect("SYSTEM SHUTDOWN...")) << plivex->screen();
  }
  EXPECT_EQ(plivex->wait_exit(k_flow_wait), row.signs_in ? 0 : 1) << plivex->screen();

  const std::string& raw = plivex->raw_output();
  EXPECT_EQ(raw.find("runtime error"), std::string::npos) << raw;
  EXPECT_EQ(raw.find("Sanitizer"), std::string::npos) << raw;
  if (!row.never.empty()) {
    EXPECT_EQ(raw.find(row.never), std::string::npos);
  }
  EXPECT_EQ(terminal_left_dirty(*plivex), "");
  if (row.trust != Trust::this_service) {
    EXPECT_TRUE(service.requests().empty());  // refused before anything was sent
  }
  EXPECT_TRUE(elsewhere.requests().empty()) << "a redirect was followed";
}

std::string row_name(const ::testing::TestParamInfo<Row>& info) {
  std::string name;
  for (char c : info.param.name) {
    name += std::isalnum(static_cast<unsigned char>(c)) != 0 ? c : '_';
  }
  return name;
}

INSTANTIATE_TEST_SUITE_P(Rows, MisbehavingService, ::testing::ValuesIn(rows()), row_name);

TEST(MisbehavingServiceHang, SignInPathGivesUpAndTheNextOneAnswers) {
  // Takes the whole sign-in time-out: the one place that proves plivex itself
  // gives up on a service that never answers.
  FakeServiceProcess service(
      {{"login", {{"path", "/Login"}}}, {"routes", {{"/login/application", {{"hang", true}}}}}});
  PlivexLaunch launch(service, "demo@plivex.example", "demo");
  auto plivex = launch.start();
  Flow flow(*plivex);
  ASSERT_TRUE(plivex->wait_for("AUTHENTICATION SUCCESSFUL.", std::chrono::seconds(40)))
      << plivex->screen();
  ASSERT_TRUE(flow.expect("SELECT ACTION:"));
  flow.pick(k_menu_leave);
  EXPECT_TRUE(flow.expect("SYSTEM SHUTDOWN..."));
  EXPECT_EQ(plivex->wait_exit(k_flow_wait), 0);
  const auto requests = service.requests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0]["path"], "/login/application");
  EXPECT_EQ(requests[1]["path"], "/Login");
}

}  // namespace
}  // namespace plivex::testing::misbehaving_service_test

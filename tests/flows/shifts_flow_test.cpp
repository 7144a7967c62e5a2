// SPDX-License-Identifier: MIT
// `plivex shifts` end to end, on Copenhagen's clock: the fake service's hard
// cases of a schedule (a night across midnight and one across the spring
// change, a shift delivered twice, a day off) as a table, CSV, JSON and a
// calendar file read back by python3-icalendar, the same cases 28 years on
// as shifts to come with their planned hours, and what an empty or partial
// period writes.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>

#include "flows/flow_steps.hpp"
#include "shift_cases.hpp"

namespace plivex::testing::shifts_flow_test {
namespace {

using nlohmann::json;

// A shift whose description is longer than a calendar line holds, in
// letters of two and three bytes, with a comma and a semicolon to escape.
const json k_long_shift = {
    {"ShiftId", 420007},
    {"Date", "2026-04-02"},
    {"StartTime", "2026-04-02T14:00:00"},
    {"EndTime", "2026-04-02T21:30:00"},
    {"ActivityName",
     "Inventur i k\u00f8lerummet \u2013 \u00e6bler, p\u00e6rer og bl\u00e5b\u00e6r; f\u00f8r "
     "p\u00e5ske (\u00c6bleg\u00e5rden, N\u00f8rrebro)"}};

// The fake service's hard cases and the long shift, in the two weeks from
// Wednesday 25 March 2026.
json hard_cases() {
  json scenario = json::parse(fake::shift_cases_scenario().dump());
  scenario["period"]["*"].push_back(k_long_shift);
  return scenario;
}

constexpr const char* k_first = "2026-03-25";
constexpr const char* k_last = "2026-04-07";

// 28 years on, the calendar's weekdays and Copenhagen's clock changes fall on
// the same dates: 10,227 days later.
constexpr long long k_later_ms = 10227LL * 24 * 60 * 60 * 1000;

std::string later_text(const std::string& text) {
  long long ms = 0;
  if (std::sscanf(text.c_str(), "/Date(%lld)/", &ms) == 1) {
    return "/Date(" + std::to_string(ms + k_later_ms) + ")/";
  }
  return text.starts_with("2026-") ? "2054" + text.substr(4) : text;
}

// The same records 28 years on: dated after any day these tests run on, so
// every shift of them is still to come.
json years_later(const json& value) {
  if (value.is_string()) {
    return later_text(value.get<std::string>());
  }
  if (value.is_array()) {
    json out = json::array();
    for (const json& item : value) {
      out.push_back(years_later(item));
    }
    return out;
  }
  if (!value.is_object()) {
    return value;
  }
  json out = json::object();
  for (const auto& [key, item] : value.items()) {
    out[later_text(key)] = years_later(item);
  }
  return out;
}

// The demo account on Copenhagen's clock, where the clocks went forward on 29
// March 2026 (and will on 29 March 2054).
struct CopenhagenLaunch : PlivexLaunch {
  explicit CopenhagenLaunch(const FakeServiceProcess& service)
      : PlivexLaunch(service, std::string(k_demo_email), std::string(k_demo_password)) {
    env["TZ"] = "Europe/Copenhagen";
    env["LANG"] = "C.UTF-8";
  }
};

PipedRun shifts(const PlivexLaunch& launch, std::vector<std::string> arguments) {
  arguments.insert(arguments.begin(), "shifts");
  return run_piped(launch, "", arguments, /*errors_apart=*/true);
}

std::vector<std::string> period_of(const char* first, const char* last) {
  return {"--from", first, "--to", last};
}

std::vector<std::string> with(std::vector<std::string> arguments,
                              const std::vector<std::string>& more) {
  arguments.insert(arguments.end(), more.begin(), more.end());
  return arguments;
}

// The calendar file read back: whether its lines end in CR LF, are folded
// before 75 octets and never inside a character, whether one was folded,
// and each event's UID, start and end in UTC (a day for an all-day event),
// whether it shows as busy and its summary.
constexpr const char* k_read_calendar = R"(import sys, datetime, icalendar
sys.stdout.reconfigure(encoding='utf-8')
raw = open(sys.argv[1], 'rb').read()
lines = raw.split(b'\r\n')
print('crlf', lines[-1] == b'' and not any(b'\n' in l or b'\r' in l for l in lines))
print('within 75', all(len(l) <= 75 for l in lines))
print('utf-8', all(l.decode('utf-8') is not None for l in lines))
print('folded', any(l.startswith(b' ') for l in lines))
def at(value):
    if isinstance(value, datetime.datetime):
        return value.strftime('%Y-%m-%dT%H:%M') + ('Z' if value.utcoffset() == datetime.timedelta(0) else '?')
    return value.isoformat()
for event in icalendar.Calendar.from_ical(raw).walk('VEVENT'):
    print(event['UID'], at(event['DTSTART'].dt), at(event['DTEND'].dt),
          event.get('TRANSP', 'OPAQUE'), event['SUMMARY'])
)";

constexpr const char* k_calendar_lines = "crlf True\nwithin 75 True\nutf-8 True\nfolded True\n";

// The calendar's text without its DTSTAMP lines, the moment it was written.
std::string without_stamps(const std::string& calendar) {
  std::istringstream in(calendar);
  std::string kept;
  for (std::string line; std::getline(in, line);) {
    if (!line.starts_with("DTSTAMP:")) {
      kept += line + '\n';
    }
  }
  return kept;
}

TEST(ShiftsCommand, TheHardCasesAsATableCsvAndJson) {
  FakeServiceProcess service(hard_cases());
  const CopenhagenLaunch launch(service);
  const auto period = period_of(k_first, k_last);

  // All worked by now, so no week has anything planned; the long
  // description wraps in 80 columns.
  const PipedRun table = shifts(launch, period);
  EXPECT_EQ(table.exit_code, 0) << table.errors;
  EXPECT_EQ(table.errors, "");
  EXPECT_EQ(
      table.output,
      "                                  DUTY ROSTER\n"
      " DATE        DAY  TIME            HOURS  DETAILS                         STATE\n"
      " 2026-03-25  WED  07:00\u201314:30      7.50  KASSE \u2013 \u00c6BLEG\u00c5RDEN  "
      "            WORKED\n"
      " 2026-03-26  THU  22:00\u201306:00 +1   8.00  NATTEVAGT                       WORKED\n"
      " 2026-03-27  FRI  08:00\u201315:30      7.50  KASSE                           WORKED\n"
      " 2026-03-28  SAT  22:00\u201306:00 +1   8.00  LAGER/\u00d8RSTED                    "
      "WORKED\n"
      " 2026-03-29  SUN  22:00\u201306:00 +1   8.00  NATTEVAGT                       WORKED\n"
      "\n"
      " 2026-03-31  TUE                         FERIE                           ABSENT\n"
      " 2026-04-01  WED  08:00\u201315:30      7.50  FRUGT & GR\u00d8NT                   "
      "WORKED\n"
      " 2026-04-02  THU  14:00\u201321:30      7.50  INVENTUR I K\u00d8LERUMMET \u2013 "
      "\u00c6BLER,  WORKED\n"
      "                                         P\u00c6RER OG BL\u00c5B\u00c6R; F\u00d8R "
      "P\u00c5SKE\n"
      "                                         (\u00c6BLEG\u00c5RDEN, N\u00d8RREBRO)\n");

  const PipedRun csv = shifts(launch, with(period, {"--format", "csv"}));
  EXPECT_EQ(csv.exit_code, 0) << csv.errors;
  EXPECT_EQ(csv.output,
            "date,start,end,hours,description,state\r\n"
            "2026-03-25,2026-03-25T07:00:00+01:00,2026-03-25T14:30:00+01:00,7.50,"
            "Kasse \u2013 \u00c6bleg\u00e5rden,worked\r\n"
            "2026-03-26,2026-03-26T22:00:00+01:00,2026-03-27T06:00:00+01:00,8.00,Nattevagt,"
            "worked\r\n"
            "2026-03-27,2026-03-27T08:00:00+01:00,2026-03-27T15:30:00+01:00,7.50,Kasse,worked\r\n"
            "2026-03-28,2026-03-28T22:00:00+01:00,2026-03-29T06:00:00+02:00,8.00,"
            "Lager/\u00d8rsted,worked\r\n"
            "2026-03-29,2026-03-29T22:00:00+02:00,2026-03-30T06:00:00+02:00,8.00,Nattevagt,"
            "worked\r\n"
            "2026-03-31,,,,Ferie,absent\r\n"
            "2026-04-01,2026-04-01T08:00:00+02:00,2026-04-01T15:30:00+02:00,7.50,"
            "Frugt & gr\u00f8nt,worked\r\n"
            "2026-04-02,2026-04-02T14:00:00+02:00,2026-04-02T21:30:00+02:00,7.50,\"" +
                k_long_shift["ActivityName"].get<std::string>() + "\",worked\r\n");

  // The JSON's objects hold the CSV's fields in its order, none for what an
  // absence has not.
  const PipedRun json_run = shifts(launch, with(period, {"--format", "json"}));
  EXPECT_EQ(json_run.exit_code, 0) << json_run.errors;
  const auto objects = nlohmann::ordered_json::parse(json_run.output);
  ASSERT_EQ(objects.size(), 8U) << json_run.output;
  EXPECT_EQ(objects[3].dump(),
            "{\"date\":\"2026-03-28\",\"start\":\"2026-03-28T22:00:00+01:00\","
            "\"end\":\"2026-03-29T06:00:00+02:00\",\"hours\":8.0,"
            "\"description\":\"Lager/\u00d8rsted\",\"state\":\"worked\"}");
  EXPECT_EQ(objects[5].dump(), R"({"date":"2026-03-31","start":null,"end":null,"hours":null,)"
                               R"("description":"Ferie","state":"absent"})");
  EXPECT_EQ(objects[7]["description"], k_long_shift["ActivityName"]);
  EXPECT_NE(json_run.output.find("\"hours\": 7.50,"), std::string::npos);
}

// The calendar file a calendar subscribes to: every event in UTC, across
// the night the clocks go forward too, the day off all day and free, the
// long summary folded and read back whole, and the same UIDs run after run.
TEST(ShiftsCommand, TheCalendarReadsBackWithTheSameUidsEachRun) {
  FakeServiceProcess service(hard_cases());
  const CopenhagenLaunch launch(service);
  const auto ics = with(period_of(k_first, k_last), {"--format", "ics"});

  const PipedRun to_file = shifts(launch, with(ics, {"-o", "shifts.ics"}));
  EXPECT_EQ(to_file.exit_code, 0) << to_file.errors;
  EXPECT_EQ(to_file.errors, "");
  EXPECT_EQ(to_file.output, "");
  const auto file = launch.work_dir / "shifts.ics";
  EXPECT_EQ(python_output(k_read_calendar, file),
            std::string(k_calendar_lines) +
                "plivex-shift-420001 2026-03-25T06:00Z 2026-03-25T13:30Z OPAQUE "
                "Kasse \u2013 \u00c6bleg\u00e5rden\n"
                "plivex-shift-420003 2026-03-26T21:00Z 2026-03-27T05:00Z OPAQUE Nattevagt\n"
                "plivex-shift-420002 2026-03-27T07:00Z 2026-03-27T14:30Z OPAQUE Kasse\n"
                "plivex-shift-420004 2026-03-28T21:00Z 2026-03-29T04:00Z OPAQUE Lager/\u00d8rsted\n"
                "plivex-shift-sum-5c8f96d5f9faba37 2026-03-29T20:00Z 2026-03-30T04:00Z OPAQUE "
                "Nattevagt\n"
                "plivex-shift-420005 2026-03-31 2026-04-01 TRANSPARENT Ferie\n"
                "plivex-shift-420006 2026-04-01T06:00Z 2026-04-01T13:30Z OPAQUE "
                "Frugt & gr\u00f8nt\n"
                "plivex-shift-420007 2026-04-02T12:00Z 2026-04-02T19:30Z OPAQUE " +
                k_long_shift["ActivityName"].get<std::string>() + "\n");

  // Again, to standard output: the same calendar but for the moment it was
  // made.
  const PipedRun again = shifts(launch, with(ics, {"-o", "-"}));
  EXPECT_EQ(again.exit_code, 0) << again.errors;
  const std::string first = read_file(file);
  EXPECT_NE(first.find("DTSTAMP:"), std::string::npos);
  EXPECT_EQ(without_stamps(again.output), without_stamps(first));
}

// The same cases 28 years on are all to come: each week ends with what is
// planned, whole on 80 columns, and --from alone runs through its own last
// day.
TEST(ShiftsCommand, ShiftsToComeArePlannedWithEachWeeksTotal) {
  FakeServiceProcess service(years_later(hard_cases()));
  const CopenhagenLaunch launch(service);
  choose_theme(launch, false);
  const PipedRun table = shifts(launch, period_of("2054-03-25", "2054-04-07"));
  EXPECT_EQ(table.exit_code, 0) << table.errors;
  EXPECT_EQ(table.output,
            "                                    Shifts\n"
            " DATE        DAY  TIME            HOURS  DETAILS                       STATE\n"
            " 2054-03-25  Wed  07:00\u201314:30      7.50  Kasse \u2013 \u00c6bleg\u00e5rden   "
            "         planned\n"
            " 2054-03-26  Thu  22:00\u201306:00 +1   8.00  Nattevagt                     planned\n"
            " 2054-03-27  Fri  08:00\u201315:30      7.50  Kasse                         planned\n"
            " 2054-03-28  Sat  22:00\u201306:00 +1   8.00  Lager/\u00d8rsted                  "
            "planned\n"
            " 2054-03-29  Sun  22:00\u201306:00 +1   8.00  Nattevagt                     planned\n"
            "                                         Planned: 39.00 hours in 5 shifts\n"
            "\n"
            " 2054-03-31  Tue                         Ferie                         absent\n"
            " 2054-04-01  Wed  08:00\u201315:30      7.50  Frugt & gr\u00f8nt                 "
            "planned\n"
            " 2054-04-02  Thu  14:00\u201321:30      7.50  Inventur i k\u00f8lerummet \u2013    "
            "   planned\n"
            "                                         \u00e6bler, p\u00e6rer og bl\u00e5b\u00e6r; "
            "f\u00f8r\n"
            "                                         p\u00e5ske (\u00c6bleg\u00e5rden, "
            "N\u00f8rrebro)\n"
            "                                         Planned: 15.00 hours in 2 shifts\n");

  // The week's window of past shifts brings nothing; its period request
  // brings the shifts of the week.
  const PipedRun week = shifts(launch, {"--from", "2054-W13", "--format", "csv"});
  EXPECT_EQ(week.exit_code, 0) << week.errors;
  EXPECT_EQ(week.output,
            "date,start,end,hours,description,state\r\n"
            "2054-03-26,2054-03-26T22:00:00+01:00,2054-03-27T06:00:00+01:00,8.00,Nattevagt,"
            "planned\r\n"
            "2054-03-27,2054-03-27T08:00:00+01:00,2054-03-27T15:30:00+01:00,7.50,Kasse,planned\r\n"
            "2054-03-28,2054-03-28T22:00:00+01:00,2054-03-29T06:00:00+02:00,8.00,"
            "Lager/\u00d8rsted,planned\r\n"
            "2054-03-29,2054-03-29T22:00:00+02:00,2054-03-30T06:00:00+02:00,8.00,Nattevagt,"
            "planned\r\n");
  const auto asked = requests_to(service, "/shifts/period/", true);
  ASSERT_FALSE(asked.empty());
  EXPECT_EQ(asked.back()["path"], "/shifts/period/2054-03-23/2054-03-29");
}

// A period without a shift is no failure: each format writes its empty
// shape, and the calendar file is written empty, so that a calendar
// subscribed to it drops the shifts it held.
TEST(ShiftsCommand, AnEmptyPeriodWritesEachFormatsEmptyShape) {
  FakeServiceProcess service(hard_cases());
  const CopenhagenLaunch launch(service);
  const auto may = period_of("2026-05-01", "2026-05-03");
  struct Case {
    std::vector<std::string> format;
    std::string want_stdout;
  };
  const Case cases[] = {
      {{}, ""},
      {{"--format", "csv"}, "date,start,end,hours,description,state\r\n"},
      {{"--format", "json"}, "[]\n"},
      {{"--format", "ics", "-o", "empty.ics"}, ""},
  };
  for (const Case& c : cases) {
    const PipedRun run = shifts(launch, with(may, c.format));
    EXPECT_EQ(run.exit_code, 0) << run.errors;
    EXPECT_EQ(run.errors, "plivex: no shifts in the period\n");
    EXPECT_EQ(run.output, c.want_stdout);
  }
  EXPECT_EQ(python_output(k_read_calendar, launch.work_dir / "empty.ics"),
            "crlf True\nwithin 75 True\nutf-8 True\nfolded False\n");
}

// Exit statuses, credentials, the partial-data rule and -o are the export's.
TEST(ShiftsCommand, EachFailureEndsAsTheExportsDoes) {
  struct Case {
    const char* name;
    json routes;
    bool credentials;
    std::vector<std::string> arguments;
    int want_status;
    std::string want_stderr;
    bool want_file;
  };
  const json one_window_fails = {{"past", {{"status", 500}}}};
  const json everything_fails = {{"past", {{"status", 500}}}, {"period", {{"status", 500}}}};
  const auto ics = with(period_of(k_first, k_last), {"--format", "ics", "-o", "out.ics"});
  const Case cases[] = {
      {"some requests failed", one_window_fails, true, ics, 3,
       "plivex: nothing written: 1 of 2 requests failed (--allow-partial writes what arrived)\n",
       false},
      {"what arrived, allowed", one_window_fails, true, with(ics, {"--allow-partial"}), 3,
       "plivex: warning: 1 of 2 requests failed; the figures may be incomplete\n", true},
      {"nothing arrived", everything_fails, true, ics, 1,
       "plivex: data retrieval failed: all 2 requests failed\n", false},
      {"no credentials and no terminal", json::object(), false, ics, 1,
       "plivex: PLIVEX_EMAIL and PLIVEX_PASSWORD must be set", false},
      {"missing directory", json::object(), true,
       with(period_of(k_first, k_last), {"-o", "missing/out.txt"}), 1,
       "plivex: cannot write the export: No such file or directory: 'missing/out.txt'\n", false},
  };
  for (const Case& c : cases) {
    json scenario = hard_cases();
    scenario["routes"] = c.routes;
    FakeServiceProcess service(scenario);
    CopenhagenLaunch launch(service);
    if (!c.credentials) {
      launch.env.erase("PLIVEX_EMAIL");
      launch.env.erase("PLIVEX_PASSWORD");
    }
    const PipedRun run = shifts(launch, c.arguments);
    EXPECT_EQ(run.exit_code, c.want_status) << c.name << ": " << run.errors;
    EXPECT_EQ(run.errors.substr(0, c.want_stderr.size()), c.want_stderr) << c.name;
    EXPECT_EQ(run.output, "") << c.name;
    EXPECT_EQ(std::filesystem::exists(launch.work_dir / "out.ics"), c.want_file) << c.name;
  }
}

}  // namespace
}  // namespace plivex::testing::shifts_flow_test

// SPDX-License-Identifier: MIT
// Steps shared by the whole-program flows: a script-like driver for a
// session, scenarios with explicit records, the checks that a run left the
// terminal as it found it, and plivex run on pipes instead of a terminal.
#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "flows/fake_service_process.hpp"
#include "support/pty_session.hpp"

namespace plivex::testing {

// How long a flow waits for anything the program is expected to show.
inline constexpr std::chrono::seconds k_flow_wait{20};

// Positions in the main menu and in the period list.
inline constexpr int k_menu_calculate = 0;
inline constexpr int k_menu_export = 1;
inline constexpr int k_menu_summary = 2;
inline constexpr int k_menu_shifts = 3;
inline constexpr int k_menu_profile = 4;
inline constexpr int k_menu_switch_theme = 5;
inline constexpr int k_menu_leave = 6;
inline constexpr int k_period_custom = 4;

// Drives a session in order: each expectation looks only at what was written
// after the previous one matched or after the last keys were sent, so a
// prompt asked again is told apart from its earlier drawing.
class Flow {
 public:
  explicit Flow(PtySession& session) : m_session(session) {}

  // Whether `text` is written (contiguously) within the wait.
  bool expect(std::string_view text);
  // Sends keys as typed.
  void type(std::string_view keys);
  // Moves `steps` down the list and confirms.
  void pick(int steps);
  // Clears the pre-filled answer, types `answer` and confirms.
  void answer(std::string_view answer);
  // What was written since the last match or keys.
  std::string unseen() const { return m_session.raw_output().substr(m_seen); }

  PtySession& session() { return m_session; }

 private:
  PtySession& m_session;
  std::size_t m_seen = 0;
};

// The retro or the normal text of a themed pair.
inline std::string_view themed(bool retro, std::string_view retro_text,
                               std::string_view normal_text) {
  return retro ? retro_text : normal_text;
}

// The demo account of the fake service.
inline constexpr std::string_view k_demo_email = "demo@plivex.example";
inline constexpr std::string_view k_demo_password = "demo";

// Answers the sign-in prompts of the retro or the normal theme with `email`
// and `password`; false when a prompt did not come.
bool answer_sign_in(Flow& flow, std::string_view email = k_demo_email,
                    std::string_view password = k_demo_password, bool retro = true);

// Answers the period prompt with a custom range typed over the defaults.
void enter_custom_range(Flow& flow, bool retro, std::string_view start, std::string_view end);

// A scenario in which every past-shift window answers an empty array and the
// period request answers `records`.
nlohmann::json records_scenario(const nlohmann::json& records);

// Leaves the retro theme plivex starts with, or writes config.json choosing
// the normal one into the launch's directory.
void choose_theme(const PlivexLaunch& launch, bool retro);

// plivex on a pseudo-terminal in the chosen theme, with the demo account's
// credentials in its environment, against a fake service whose period request
// answers `records`. Tests take its parts apart:
// `auto& [service, launch, plivex, flow] = session;`.
struct DemoSession {
  DemoSession(const nlohmann::json& records, bool retro);

  FakeServiceProcess service;
  PlivexLaunch launch;
  std::unique_ptr<PtySession> plivex;
  Flow flow;
};

// Starts plivex on a pseudo-terminal in `cwd` with the launch's environment.
std::unique_ptr<PtySession> start_in(const PlivexLaunch& launch, const std::filesystem::path& cwd);

// The requests whose path is `path` or, when `prefix` is true, starts with it.
std::vector<nlohmann::json> requests_to(const FakeServiceProcess& service, std::string_view path,
                                        bool prefix = false);

// Writes a .env file as its owner would keep it, readable and writable by
// them alone unless `perms` says otherwise.
void write_dotenv(const std::filesystem::path& path, const std::string& content,
                  std::filesystem::perms perms = std::filesystem::perms::owner_read |
                                                 std::filesystem::perms::owner_write);

// Starts plivex in a folder below the launch's, whose .env holds `dotenv`,
// and leaves as soon as it has signed in: the ended session, to be looked at.
// Fails the test when it does not sign in or does not end with status 0.
std::unique_ptr<PtySession> sign_in_below_dotenv(const PlivexLaunch& launch,
                                                 const std::string& dotenv);

// The terminal modes a fresh pseudo-terminal starts with.
termios fresh_terminal_modes();

// Why a finished session did not leave the terminal as it found it (modes
// differ from a fresh terminal's, or the cursor was left hidden); empty when
// it did.
std::string terminal_left_dirty(const PtySession& session);

// The lines of the screen without their trailing blanks.
std::vector<std::string> screen_rows(const PtySession& session);

// `raw` without escape sequences, CR and LF.
std::string without_escapes(std::string_view raw);

// `text` with the blanks that end each of its lines taken off.
std::string without_trailing_blanks(std::string_view text);

// What a Python snippet run by Debian's python3 (which sees openpyxl)
// prints, given `path` as sys.argv[1].
std::string python_output(const std::string& snippet, const std::filesystem::path& path);

// What plivex wrote when run on pipes.
struct PipedRun {
  int exit_code = -1;
  std::string output;  // standard output, with standard error unless kept apart
  std::string errors;  // standard error, when kept apart
  long peak_memory_kib = 0;  // its largest resident set, when measured
};

// Runs plivex in the launch's directory with `input` as standard input and
// both output streams read from a pipe; killed if it has not ended after the
// flow wait.
// `arguments` follow the program's name; `errors_apart` keeps standard error
// out of `output`.
PipedRun run_piped(const PlivexLaunch& launch, const std::string& input,
                   const std::vector<std::string>& arguments = {}, bool errors_apart = false);

// run_piped() with standard error apart, measuring plivex's own peak memory.
PipedRun run_piped_measuring_memory(const PlivexLaunch& launch, const std::string& input,
                                    const std::vector<std::string>& arguments);

// Where `needle` occurs in the readable memory of process `pid`: one line
// per hit naming the mapping. Regions larger than `max_region` (a
// sanitizer's shadow memory) are skipped.
std::string find_in_memory(pid_t pid, std::string_view needle, std::size_t max_region);

// Nothing of `password` in the memory of the running plivex, as far as a
// reader may look: as root every readable mapping is searched; otherwise the
// process must not be readable at all (it is not dumpable).
void expect_no_copy_in_memory(const PtySession& plivex, std::string_view password);

}  // namespace plivex::testing

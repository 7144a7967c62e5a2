// SPDX-License-Identifier: MIT
// The prompts on a real pseudo-terminal, driven by keys as a user types them.
#include <signal.h>
#include <termios.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include <gtest/gtest.h>

#include "support/pty_session.hpp"
#include "support/temp_dir.hpp"

namespace plivex::testing {
namespace {

using namespace std::chrono_literals;

// Starts the prompt driver on a pseudo-terminal, sends it keys and checks the screen, the raw
// output, the exit status and the terminal modes. Most tests first wait for some text of the
// prompt, because keys sent before it has switched the terminal's modes would be echoed or acted
// on by the terminal itself. The driver then prints the answer and whether the modes came back,
// which finish() checks. This timeout bounds each wait, so a hung driver fails a test instead of
// blocking it.
constexpr auto k_timeout = 10s;

std::unique_ptr<PtySession> start_driver(std::vector<std::string> args) {
  // The driver's path becomes argv[0], so the caller's list starts at argv[1], the mode.
  args.insert(args.begin(), PROMPT_DRIVER);
  std::vector<std::string> env = {"TERM=xterm-256color", "LANG=C.UTF-8"};
  // Passed on so that a driver built with AddressSanitizer runs with the same options as the
  // tests.
  if (const char* asan = std::getenv("ASAN_OPTIONS")) {
    env.push_back(std::string("ASAN_OPTIONS=") + asan);
  }
  return std::make_unique<PtySession>(args, env, std::filesystem::current_path(), 24, 80);
}

// Ends the session and gives its screen, checking it ended well.
std::string finish(PtySession& session) {
  // The exit comes first because the driver prints its verdict on the modes as its last line.
  EXPECT_EQ(session.wait_exit(k_timeout), 0);
  EXPECT_NE(session.screen().find("modes kept"), std::string::npos) << session.screen();
  return session.screen();
}

TEST(PromptPty, ArrowsPickAChoiceAndTheListGoes) {
  auto session = start_driver({"select"});
  ASSERT_TRUE(session->wait_for("Gamma", k_timeout)) << session->screen();
  // From Alpha, down twice reaches Gamma and up returns to Beta.
  session->send(keys::down);
  session->send(keys::down);
  session->send(keys::up);
  session->send(keys::enter);
  std::string screen = finish(*session);
  EXPECT_NE(screen.find("? Pick one: Beta\nanswer=[Beta]"), std::string::npos) << screen;
  EXPECT_EQ(screen.find("Gamma"), std::string::npos) << screen;
  // The cursor hidden for the list is shown again.
  const std::string& raw = session->raw_output();
  EXPECT_GT(raw.rfind("\x1b[?25h"), raw.rfind("\x1b[?25l"));
}

TEST(PromptPty, EditsTheDefault) {
  auto session = start_driver({"text", "report.csv"});
  ASSERT_TRUE(session->wait_for("report.csv", k_timeout)) << session->screen();
  // "report.csv" becomes "my-report.csv"; then End and three backspaces remove "csv" before "json"
  // is typed.
  session->send(keys::home);
  session->send("my-");
  session->send(keys::end);
  session->send(std::string(keys::backspace) + std::string(keys::backspace) +
                std::string(keys::backspace) + "json");
  session->send(keys::enter);
  std::string screen = finish(*session);
  EXPECT_NE(screen.find("? Name: my-report.json\nanswer=[my-report.json]"), std::string::npos)
      << screen;
}

TEST(PromptPty, PasswordNeverReachesTheTerminal) {
  // Five characters in six bytes, so the mask must show five stars. The driver gets the same text
  // as an argument and prints only whether it matches, which keeps the password out of its own
  // output.
  auto session = start_driver({"password", "Zq\xc3\xa9xW"});
  ASSERT_TRUE(session->wait_for("Secret:", k_timeout)) << session->screen();
  session->send("Zq\xc3\xa9xW");
  ASSERT_TRUE(session->wait_for("*****", k_timeout)) << session->screen();
  session->send(keys::enter);
  std::string screen = finish(*session);
  EXPECT_NE(screen.find("? Secret: *****\nanswer=[matches]"), std::string::npos) << screen;
  // The raw output is searched rather than the screen, since a password shown briefly and then
  // erased would be gone from the screen.
  EXPECT_EQ(session->raw_output().find("Zq"), std::string::npos);
  EXPECT_EQ(session->raw_output().find("xW"), std::string::npos);
}

TEST(PromptPty, PasswordFromATerminalIsNotEchoedWhenOutputIsAFile) {
  TempDir dir;
  auto output = dir.path() / "out.txt";
  auto session = start_driver({"password", "Zqx", output.string()});
  auto deadline = std::chrono::steady_clock::now() + k_timeout;
  // The question goes to the file, so there is no text on the terminal to wait for. Echo being
  // turned off is the sign that the driver is ready for the password.
  while ((session->modes().c_lflag & ECHO) != 0 && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(10ms);
  }
  ASSERT_EQ(session->modes().c_lflag & ECHO, 0u);
  session->send("Zqx\r");
  // finish() would not do here, because the line "modes kept" is in the file and not on the
  // screen.
  EXPECT_EQ(session->wait_exit(k_timeout), 0);
  EXPECT_EQ(session->raw_output().find("Zqx"), std::string::npos) << session->raw_output();
  EXPECT_EQ(read_file(output), "? Secret:\nanswer=[matches]\nmodes kept\n");
}

TEST(PromptPty, CtrlCAndEndOfInputCancel) {
  struct Case {
    std::vector<std::string> args;
    std::string_view ready;
    std::string keys;
    std::string_view left_behind;
  };
  // A cancelled prompt leaves its bare question, without the hint, the default or the stars. For
  // the text prompt, Ctrl-U empties the line before Ctrl-D is sent.
  const std::vector<Case> cases = {
      {{"select"},
       "Gamma",
       std::string(keys::down) + std::string(keys::ctrl_c),
       "? Pick one:\ncancelled"},
      {{"select"}, "Gamma", std::string(keys::ctrl_d), "? Pick one:\ncancelled"},
      {{"text", "abc"}, "abc", std::string(keys::ctrl_c), "? Name:\ncancelled"},
      {{"text", "abc"},
       "abc",
       std::string(keys::ctrl_u) + std::string(keys::ctrl_d),
       "? Name:\ncancelled"},
      {{"password", "x"}, "Secret:", "xy" + std::string(keys::ctrl_c), "? Secret:\ncancelled"},
  };
  for (const auto& c : cases) {
    auto session = start_driver(c.args);
    ASSERT_TRUE(session->wait_for(c.ready, k_timeout)) << session->screen();
    session->send(c.keys);
    std::string screen = finish(*session);
    EXPECT_NE(screen.find(c.left_behind), std::string::npos) << screen;
  }
}

TEST(PromptPty, SignalDuringAPromptRestoresTheTerminal) {
  auto session = start_driver({"select"});
  // This has to be read before the prompt changes the modes, as it is what the final modes are
  // compared with.
  termios cooked = session->modes();
  ASSERT_TRUE(session->wait_for("Gamma", k_timeout)) << session->screen();
  ASSERT_EQ(session->modes().c_lflag & ICANON, 0u);  // raw while the list is up
  kill(session->pid(), SIGTERM);
  // A program ended by a signal reports 128 plus its number, here 128 + 15 = 143.
  EXPECT_EQ(session->wait_exit(k_timeout), 128 + SIGTERM);
  termios after = session->modes();
  EXPECT_EQ(after.c_lflag, cooked.c_lflag);
  EXPECT_EQ(after.c_iflag, cooked.c_iflag);
  const std::string& raw = session->raw_output();
  EXPECT_GT(raw.rfind("\x1b[?25h"), raw.rfind("\x1b[?25l"));
}

TEST(PromptPty, CtrlCDuringAStepEndsAtOnceAndCleansUp) {
  TempDir dir;
  auto file = dir.path() / "half-written.tmp";
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // driver starts.
  std::ofstream(file) << "partial";
  auto session = start_driver({"wait", file.string()});
  ASSERT_TRUE(session->wait_for("working...", k_timeout)) << session->screen();
  // No prompt is active in this mode, so the terminal turns the key into SIGINT instead of passing
  // it on as input.
  session->send(keys::ctrl_c);
  EXPECT_EQ(session->wait_exit(k_timeout), 128 + SIGINT);
  // The driver's wait loop never returns, so the guard's destructor cannot run; the file has to be
  // removed on the signal's path.
  EXPECT_FALSE(std::filesystem::exists(file));
  const std::string& raw = session->raw_output();
  EXPECT_GT(raw.rfind("\x1b[?25h"), raw.rfind("\x1b[?25l"));
  EXPECT_EQ(session->screen().find("working..."), std::string::npos) << session->screen();
}

}  // namespace
}  // namespace plivex::testing

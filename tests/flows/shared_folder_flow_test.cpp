// SPDX-License-Identifier: MIT
// Root working in a sticky folder that everyone may write to, as /tmp is,
// where another user (nobody) planted links named like the export and
// config.json, leading to files of root's elsewhere: the dialogue, the theme
// switch and the command all refuse to follow them, and leave both the links
// and the files they lead to as they were. A FIFO planted there gets nothing,
// and one that nobody reads never holds an export up.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "flows/flow_steps.hpp"
#include "support/other_user.hpp"

namespace plivex::testing::shared_folder_flow_test {
namespace {

const nlohmann::json k_records = nlohmann::json::array({
    {{"Date", "2025-03-04T09:00:00"}, {"ActualShiftHours", 8}},
});

constexpr const char* k_export_name = "plivex_export_20250301_20250310.csv";
constexpr std::string_view k_refusal =
    "Refusing to follow another user's symbolic link in a shared folder: '";

// A launch whose working directory is shared like /tmp, with nobody's links
// to root's files in `elsewhere`: the export's default name and config.json.
class SharedFolderFlow : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!can_give_to_nobody()) {
      GTEST_SKIP() << "needs root and a user nobody to hand links to";
    }
    ASSERT_EQ(::chmod(m_launch.work_dir.path().c_str(), 01777), 0);
    for (const char* name : {k_export_name, "config.json"}) {
      write_file(m_elsewhere / name, "root's own file");
      std::filesystem::create_symlink(m_elsewhere / name, m_launch.work_dir / name);
      ASSERT_TRUE(give_to_nobody(m_launch.work_dir / name));
    }
  }

  // Both links and root's files as they were, and nothing else written.
  void expect_untouched() const {
    for (const char* name : {k_export_name, "config.json"}) {
      EXPECT_EQ(std::filesystem::read_symlink(m_launch.work_dir / name), m_elsewhere / name);
      EXPECT_EQ(read_file(m_elsewhere / name), "root's own file") << name;
    }
    EXPECT_EQ(file_names(m_launch.work_dir.path()),
              (std::vector<std::string>{"config.json", k_export_name}));
    EXPECT_EQ(file_names(m_elsewhere.path()),
              (std::vector<std::string>{"config.json", k_export_name}));
  }

  FakeServiceProcess m_service{records_scenario(k_records)};
  PlivexLaunch m_launch{m_service, "demo@plivex.example", "demo"};
  TempDir m_elsewhere;
};

// The dialogue's CSV export under its default name, refused with `refusal`.
void export_refused(Flow& flow, const std::string& refusal) {
  ASSERT_TRUE(flow.expect("SELECT ACTION:")) << flow.session().screen();
  flow.pick(k_menu_export);
  enter_custom_range(flow, true, "2025-03-01", "2025-03-10");
  ASSERT_TRUE(flow.expect("SELECT EXPORT FORMAT:")) << flow.session().screen();
  flow.pick(0);
  ASSERT_TRUE(flow.expect(k_export_name)) << flow.session().screen();
  flow.type(keys::enter);
  ASSERT_TRUE(flow.expect("ERROR SAVING FILE: " + refusal)) << flow.session().screen();
  ASSERT_TRUE(flow.expect("SELECT ACTION:")) << flow.session().screen();
}

TEST_F(SharedFolderFlow, TheDialoguesExportAndThemeSwitchRefuseTheLinks) {
  auto plivex = m_launch.start(50, 200);
  Flow flow(*plivex);
  export_refused(flow, std::string(k_refusal) + k_export_name + "'");

  flow.pick(k_menu_switch_theme);
  ASSERT_TRUE(flow.expect("UI THEME SET TO: NORMAL")) << plivex->screen();
  ASSERT_TRUE(flow.expect("WARNING: THEME NOT SAVED: " + std::string(k_refusal) + "config.json'"))
      << plivex->screen();
  ASSERT_TRUE(flow.expect("What would you like to do?")) << plivex->screen();
  flow.pick(k_menu_leave);
  EXPECT_EQ(plivex->wait_exit(k_flow_wait), 0);
  expect_untouched();
}

// Found before signing in: the service is asked nothing.
TEST_F(SharedFolderFlow, TheCommandRefusesBeforeAnyNetworkWork) {
  const PipedRun run = run_piped(
      m_launch, "", {"export", "--from", "2025-03-01", "--to", "2025-03-10", "--format", "csv"},
      /*errors_apart=*/true);
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_EQ(run.errors,
            "plivex: cannot write the export: " + std::string(k_refusal) + k_export_name + "'\n");
  EXPECT_EQ(run.output, "");
  EXPECT_TRUE(m_service.requests().empty());
  expect_untouched();
}

// A FIFO that nobody planted under the export's default name, which nobody
// reads from: the command refuses it before signing in, and the dialogue's
// export refuses it too; the reader gets nothing.
TEST(SharedFolderFifoFlow, AnotherUsersFifoGetsNothing) {
  if (!can_give_to_nobody()) {
    GTEST_SKIP() << "needs root and a user nobody to hand a FIFO to";
  }
  FakeServiceProcess service{records_scenario(k_records)};
  PlivexLaunch launch{service, "demo@plivex.example", "demo"};
  ASSERT_EQ(::chmod(launch.work_dir.path().c_str(), 01777), 0);
  const auto fifo = launch.work_dir / k_export_name;
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0666), 0);
  ASSERT_TRUE(give_to_nobody(fifo));
  const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  const std::string refusal =
      "Refusing to write into another user's FIFO in a shared folder: '" +
      std::string(k_export_name) + "'";

  const PipedRun run = run_piped(
      launch, "", {"export", "--from", "2025-03-01", "--to", "2025-03-10", "--format", "csv"},
      /*errors_apart=*/true);
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_EQ(run.errors, "plivex: cannot write the export: " + refusal + "\n");
  EXPECT_TRUE(service.requests().empty());

  auto plivex = launch.start(50, 200);
  Flow flow(*plivex);
  export_refused(flow, refusal);
  flow.pick(k_menu_leave);
  EXPECT_EQ(plivex->wait_exit(k_flow_wait), 0);

  char buffer[16];
  EXPECT_LE(::read(reader, buffer, sizeof buffer), 0) << "the export reached nobody's FIFO";
  ::close(reader);
}

// Opening an export never waits: a FIFO nobody reads from is an error once
// the days are fetched, not a wait for ever.
TEST(SharedFolderFifoFlow, AFifoWithoutAReaderFailsAtOnce) {
  FakeServiceProcess service{records_scenario(k_records)};
  PlivexLaunch launch{service, "demo@plivex.example", "demo"};
  ASSERT_EQ(::mkfifo((launch.work_dir / "out.csv").c_str(), 0600), 0);
  const PipedRun run = run_piped(launch, "",
                                 {"export", "--from", "2025-03-01", "--to", "2025-03-10",
                                  "--format", "csv", "-o", "out.csv"},
                                 /*errors_apart=*/true);
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_EQ(run.errors,
            "plivex: cannot write the export: Nothing reads from the FIFO: 'out.csv'\n");
}

}  // namespace
}  // namespace plivex::testing::shared_folder_flow_test

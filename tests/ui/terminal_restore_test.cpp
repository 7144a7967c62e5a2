// SPDX-License-Identifier: MIT
#include "ui/terminal_restore.hpp"

#include <signal.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "files/atomic_file.hpp"
#include "files/staged_file.hpp"
#include "support/child_writer.hpp"
#include "support/temp_dir.hpp"

namespace plivex::ui {
namespace {

using testing::file_names;
using testing::read_file;
using testing::TempDir;

struct EndingCase {
  const char* name;
  int signal_number;
};

void PrintTo(const EndingCase& c, std::ostream* out) { *out << c.name; }

class EndingSignal : public ::testing::TestWithParam<EndingCase> {};

// A signal whose default action ends the process, arriving part-way through
// an export: the process still ends of that signal, and neither a named
// temporary file (where the file system has no unnamed ones) nor an unnamed
// one is left beside the old file, which is unchanged.
TEST_P(EndingSignal, EndsTheProcessLeavingNoTemporaryFile) {
  const int signal_number = GetParam().signal_number;
  for (const bool named : {true, false}) {
    SCOPED_TRACE(named ? "named" : "unnamed");
    TempDir dir;
    testing::write_file(dir / "hours.csv", "the old export");
    const int status = testing::signal_part_way(
        [&](const testing::Producer& produce) {
          install_terminal_restore();
          if (named) {
            const files::StagedFile staged(dir.path(), "hours.csv", 0600, files::Staging::named);
            produce(staged.fd(), staged.name());
          } else {
            files::replace_file_with(dir / "hours.csv", produce);
          }
        },
        signal_number);
    EXPECT_TRUE(testing::ended_by(status, signal_number)) << status;
    EXPECT_EQ(file_names(dir.path()), std::vector<std::string>{"hours.csv"});
    EXPECT_EQ(read_file(dir / "hours.csv"), "the old export");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Signals, EndingSignal,
    ::testing::Values(EndingCase{"Terminate", SIGTERM}, EndingCase{"User1", SIGUSR1},
                      EndingCase{"User2", SIGUSR2}, EndingCase{"Alarm", SIGALRM},
                      EndingCase{"Profiling", SIGPROF}, EndingCase{"Io", SIGIO},
                      EndingCase{"Power", SIGPWR}, EndingCase{"CpuLimit", SIGXCPU},
                      EndingCase{"Quit", SIGQUIT}, EndingCase{"RealTime", SIGRTMIN + 4}),
    [](const auto& info) { return std::string(info.param.name); });

class CrashSignal : public ::testing::TestWithParam<EndingCase> {};

// Where the file system has no unnamed files, a crash too leaves no named
// temporary file behind, and the process still dies of its signal (the
// sanitizers' own handlers are set aside here, as a release build has none).
TEST_P(CrashSignal, RemovesTheNamedTemporaryFileAndStillCrashes) {
  const int signal_number = GetParam().signal_number;
  TempDir dir;
  testing::write_file(dir / "hours.csv", "the old export");
  const int status = testing::signal_part_way(
      [&](const testing::Producer& produce) {
        ::signal(signal_number, SIG_DFL);
        install_terminal_restore();
        const files::StagedFile staged(dir.path(), "hours.csv", 0600, files::Staging::named);
        produce(staged.fd(), staged.name());
      },
      signal_number);
  EXPECT_TRUE(testing::ended_by(status, signal_number)) << status;
  EXPECT_EQ(file_names(dir.path()), std::vector<std::string>{"hours.csv"});
}

INSTANTIATE_TEST_SUITE_P(
    Signals, CrashSignal,
    ::testing::Values(EndingCase{"Segv", SIGSEGV}, EndingCase{"Abort", SIGABRT},
                      EndingCase{"Bus", SIGBUS}, EndingCase{"Sys", SIGSYS},
                      EndingCase{"Trap", SIGTRAP}, EndingCase{"Ill", SIGILL},
                      EndingCase{"Fpe", SIGFPE}),
    [](const auto& info) { return std::string(info.param.name); });

// A real fault, raised by the kernel at a write to a page that may not be
// written: cleaned up after, and the fault comes again to kill the process.
TEST(CrashSignal, AFaultIsCleanedUpAfterAndStillKills) {
  TempDir dir;
  const pid_t child = ::fork();
  if (child == 0) {
    ::signal(SIGSEGV, SIG_DFL);
    const rlimit no_core{0, 0};
    ::setrlimit(RLIMIT_CORE, &no_core);
    install_terminal_restore();
    const files::StagedFile staged(dir.path(), "hours.csv", 0600, files::Staging::named);
    void* page = ::mmap(nullptr, 4096, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    static_cast<volatile char*>(page)[0] = 1;
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(testing::ended_by(status, SIGSEGV)) << status;
  EXPECT_TRUE(file_names(dir.path()).empty());
}

}  // namespace
}  // namespace plivex::ui

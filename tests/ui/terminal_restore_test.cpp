// SPDX-License-Identifier: MIT
#include "ui/terminal_restore.hpp"

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "files/atomic_file.hpp"
#include "files/staged_file.hpp"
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
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    if (child == 0) {
      ::close(ready[0]);
      const rlimit no_core{0, 0};
      ::setrlimit(RLIMIT_CORE, &no_core);
      install_terminal_restore();
      const auto wait_for_the_signal = [&](int fd, const std::string&) -> files::WriteError {
        files::write_all(fd, "half of the new");
        files::write_all(ready[1], "!");
        for (;;) {
          ::pause();
        }
      };
      if (named) {
        const files::StagedFile staged(dir.path(), "hours.csv", 0600, files::Staging::named);
        wait_for_the_signal(staged.fd(), staged.name());
      } else {
        files::replace_file_with(dir / "hours.csv", wait_for_the_signal);
      }
      ::_exit(0);
    }
    ::close(ready[1]);
    char byte = 0;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    ::close(ready[0]);
    ::kill(child, signal_number);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal_number) << status;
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

}  // namespace
}  // namespace plivex::ui

// SPDX-License-Identifier: MIT
#include "files/atomic_file.hpp"

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include <gtest/gtest.h>

#include "files/temporary_files.hpp"
#include "support/temp_dir.hpp"

namespace plivex::files {
namespace {

namespace fs = std::filesystem;
using testing::read_file;
using testing::TempDir;
using testing::write_file;

mode_t mode_of(const fs::path& path) {
  struct stat status {};
  ::stat(path.c_str(), &status);
  return status.st_mode & 07777;
}

TEST(ReplaceFile, ReplacesInOneStepKeepingTheModeOrGivingTheUsualOne) {
  TempDir dir;
  const auto existing = dir / "existing.csv";
  write_file(existing, "old content that is longer than the new");
  ::chmod(existing.c_str(), 0640);
  ASSERT_EQ(replace_file(existing, "new"), std::nullopt);
  EXPECT_EQ(read_file(existing), "new");
  EXPECT_EQ(mode_of(existing), 0640u);

  const mode_t mask = ::umask(0);
  ::umask(mask);
  ASSERT_EQ(replace_file(dir / "fresh.json", "{}"), std::nullopt);
  EXPECT_EQ(mode_of(dir / "fresh.json"), 0666u & ~mask);
  EXPECT_EQ(testing::file_names(dir.path()), (std::vector<std::string>{"existing.csv", "fresh.json"}));
}

TEST(ReplaceFile, AFailurePartWayLeavesTheOldFileExactlyAndNoPartialFile) {
  TempDir dir;
  const auto target = dir / "hours.csv";
  write_file(target, "the old export");
  const WriteError error = replace_file_with(target, [](int fd, const std::string&) -> WriteError {
    write_all(fd, "half of the new");
    return "No space left on device: 'hours.csv'";
  });
  EXPECT_EQ(error, "No space left on device: 'hours.csv'");
  EXPECT_EQ(read_file(target), "the old export");
  EXPECT_EQ(testing::file_names(dir.path()), std::vector<std::string>{"hours.csv"});
}

TEST(ReplaceFile, AFileSizeLimitFailsTheWriteAndLeavesTheOldFile) {
  TempDir dir;
  const auto target = dir / "hours.json";
  write_file(target, "the old export");
  // In a child: the limit and the ignored SIGXFSZ are the process's own.
  const pid_t child = ::fork();
  if (child == 0) {
    ::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{1024, 1024};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    const WriteError error = replace_file(target, std::string(4096, 'x'));
    ::_exit(error && error->starts_with("File too large: '") ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(read_file(target), "the old export");
  EXPECT_EQ(testing::file_names(dir.path()), std::vector<std::string>{"hours.json"});
}

TEST(ReplaceFile, FollowsALinkAndReplacesItsTargetNeverTheLink) {
  TempDir dir;
  fs::create_directory(dir / "real");
  write_file(dir / "real/hours.csv", "old");
  fs::create_symlink("real/hours.csv", dir / "link.csv");
  ASSERT_EQ(replace_file(dir / "link.csv", "new"), std::nullopt);
  EXPECT_TRUE(fs::is_symlink(fs::symlink_status(dir / "link.csv")));
  EXPECT_EQ(read_file(dir / "real/hours.csv"), "new");
  EXPECT_EQ(testing::file_names(dir / "real"), std::vector<std::string>{"hours.csv"});

  // A link to a name not yet taken creates that file.
  fs::create_symlink("real/new.csv", dir / "dangling.csv");
  ASSERT_EQ(replace_file(dir / "dangling.csv", "made"), std::nullopt);
  EXPECT_EQ(read_file(dir / "real/new.csv"), "made");
  EXPECT_TRUE(fs::is_symlink(fs::symlink_status(dir / "dangling.csv")));
}

TEST(ReplaceFile, WritesDevicesAndFifosDirectly) {
  ASSERT_EQ(replace_file("/dev/null", "anything"), std::nullopt);
  EXPECT_TRUE(fs::is_character_file("/dev/null"));
  EXPECT_EQ(replace_file("/dev/full", "x"), "No space left on device: '/dev/full'");

  TempDir dir;
  const auto fifo = dir / "pipe";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  std::string received;
  std::thread reader([&] { received = read_file(fifo); });
  EXPECT_EQ(replace_file_with(fifo,
                              [](int fd, const std::string&) -> WriteError {
                                write_all(fd, "made by name or by descriptor");
                                return std::nullopt;
                              }),
            std::nullopt);
  reader.join();
  EXPECT_EQ(received, "made by name or by descriptor");
  EXPECT_TRUE(fs::is_fifo(fifo));

  // A pipe reached through /proc, as /dev/stdout reaches standard output.
  int ends[2];
  ASSERT_EQ(::pipe(ends), 0);
  const std::string through_proc = "/proc/self/fd/" + std::to_string(ends[1]);
  EXPECT_EQ(replace_file(through_proc, "to the pipe"), std::nullopt);
  ::close(ends[1]);
  char buffer[64] = {};
  EXPECT_EQ(std::string(buffer, static_cast<std::size_t>(::read(ends[0], buffer, sizeof buffer))),
            "to the pipe");
  ::close(ends[0]);
}

TEST(ReplaceFile, FailuresNameTheCauseAndThePathAsGiven) {
  TempDir dir;
  const std::string missing = (dir / "missing/out.csv").string();
  EXPECT_EQ(replace_file(missing, "x"), "No such file or directory: '" + missing + "'");
  EXPECT_EQ(replace_file(dir.path().string(), "x"), "Is a directory: '" + dir.path().string() + "'");
  if (::geteuid() != 0) {
    const auto locked = dir / "locked";
    write_file(locked, "old");
    ::chmod(locked.c_str(), 0444);
    EXPECT_EQ(replace_file(locked, "new"), "Permission denied: '" + locked.string() + "'");
    EXPECT_EQ(read_file(locked), "old");
  }
}

TEST(TemporaryFiles, ASignalPathRemovesWhatIsRegistered) {
  TempDir dir;
  const auto half_written = dir / ".hours.csv.tmp";
  write_file(half_written, "half");
  {
    const TemporaryFileGuard guard(half_written);
    remove_temporary_files();
  }
  EXPECT_FALSE(fs::exists(half_written));
  // Once the guard is gone, the name is no longer anyone's to remove.
  write_file(half_written, "kept");
  remove_temporary_files();
  EXPECT_TRUE(fs::exists(half_written));
}

}  // namespace
}  // namespace plivex::files

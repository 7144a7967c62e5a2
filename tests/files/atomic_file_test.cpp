// SPDX-License-Identifier: MIT
#include "files/atomic_file.hpp"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "files/temporary_files.hpp"
#include "support/child_writer.hpp"
#include "support/other_user.hpp"
#include "support/temp_dir.hpp"
#include "support/write_results.hpp"

namespace plivex::files {
namespace {

namespace fs = std::filesystem;
using testing::read_file;
using testing::TempDir;
using testing::write_file;

// Gives the permission bits with the set-id and sticky bits. stat follows a symbolic link, so for
// a link this is the mode of the file it leads to.
mode_t mode_of(const fs::path& path) {
  struct stat status {};
  ::stat(path.c_str(), &status);
  // st_mode also holds the file type, which the mask drops: a regular file's 0100640 & 07777 is
  // 0640.
  return status.st_mode & 07777;
}

TEST(ReplaceFile, ReplacesInOneStepKeepingTheModeOrGivingTheUsualOne) {
  TempDir dir;
  const auto existing = dir / "existing.csv";
  // The old text is the longer one on purpose: overwriting it in place without cutting it short
  // would leave its tail behind "new", and the comparison below would fail.
  write_file(existing, "old content that is longer than the new");
  ::chmod(existing.c_str(), 0640);
  ASSERT_EQ(replace_file(existing, "new"), files::WriteResult::written());
  EXPECT_EQ(read_file(existing), "new");
  // 0640 is not what a new file gets under the common mask of 022 (0644), so a mode that was
  // merely made afresh would show here.
  EXPECT_EQ(mode_of(existing), 0640u);

  // umask can only be read by setting it, so it is set to 0 and put back at once. With a mask of
  // 022 the fresh file is expected to have 0666 & ~022 = 0644.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  ASSERT_EQ(replace_file(dir / "fresh.json", "{}"), files::WriteResult::written());
  EXPECT_EQ(mode_of(dir / "fresh.json"), 0666u & ~mask);
  // The exact listing also shows that no working file stays behind under another name.
  EXPECT_EQ(testing::file_names(dir.path()),
            (std::vector<std::string>{"existing.csv", "fresh.json"}));
}

TEST(ReplaceFile, AFailurePartWayLeavesTheOldFileExactlyAndNoPartialFile) {
  TempDir dir;
  const auto target = dir / "hours.csv";
  write_file(target, "the old export");
  // The callback puts real bytes into the descriptor before it reports failure, so there is
  // partial content to discard. Its reason must come back to the caller word for word.
  const files::WriteResult result = replace_file_with(target, [](int fd, const std::string&) {
    write_all(fd, "half of the new");
    return files::WriteResult::failed("No space left on device: 'hours.csv'");
  });
  EXPECT_EQ(result, files::WriteResult::failed("No space left on device: 'hours.csv'"));
  EXPECT_EQ(read_file(target), "the old export");
  EXPECT_EQ(testing::file_names(dir.path()), std::vector<std::string>{"hours.csv"});
}

TEST(ReplaceFile, AFileSizeLimitFailsTheWriteAndLeavesTheOldFile) {
  TempDir dir;
  const auto target = dir / "hours.json";
  write_file(target, "the old export");
  // In a child: the limit and the ignored SIGXFSZ are the process's own.
  const pid_t child = ::fork();
  // The child has to end in _exit: falling out of this block would run the parent's checks and the
  // remaining tests a second time. A failed expectation in the child would not reach the parent
  // either, so the outcome travels as exit status 0 or 1.
  if (child == 0) {
    ::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{1024, 1024};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    // 4096 bytes go past the limit of 1024, so the write must fail part-way. With SIGXFSZ ignored
    // the kernel reports EFBIG; otherwise the signal would kill the child before it could look at
    // the result.
    const files::WriteResult result = replace_file(target, std::string(4096, 'x'));
    ::_exit(!result.ok() && result.reason().starts_with("File too large: '") ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  // WEXITSTATUS means something only after a normal exit, so WIFEXITED is asked first; a child
  // ended by a signal fails here too.
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(read_file(target), "the old export");
  EXPECT_EQ(testing::file_names(dir.path()), std::vector<std::string>{"hours.json"});
}

TEST(ReplaceFile, FollowsALinkAndReplacesItsTargetNeverTheLink) {
  TempDir dir;
  fs::create_directory(dir / "real");
  write_file(dir / "real/hours.csv", "old");
  // The link's text is relative, so it counts from the folder that holds the link, not from the
  // working directory of the test.
  fs::create_symlink("real/hours.csv", dir / "link.csv");
  ASSERT_EQ(replace_file(dir / "link.csv", "new"), files::WriteResult::written());
  // symlink_status looks at the link itself. A plain status would follow it and could not tell a
  // kept link from a regular file put in its place.
  EXPECT_TRUE(fs::is_symlink(fs::symlink_status(dir / "link.csv")));
  EXPECT_EQ(read_file(dir / "real/hours.csv"), "new");
  EXPECT_EQ(testing::file_names(dir / "real"), std::vector<std::string>{"hours.csv"});

  // A link to a name not yet taken creates that file.
  fs::create_symlink("real/new.csv", dir / "dangling.csv");
  ASSERT_EQ(replace_file(dir / "dangling.csv", "made"), files::WriteResult::written());
  EXPECT_EQ(read_file(dir / "real/new.csv"), "made");
  EXPECT_TRUE(fs::is_symlink(fs::symlink_status(dir / "dangling.csv")));
}

TEST(ReplaceFile, WritesDevicesAndFifosDirectly) {
  ASSERT_EQ(replace_file("/dev/null", "anything"), files::WriteResult::written());
  // Renaming a new file over the path would turn the device into a regular file, which a run as
  // root would be allowed to do.
  EXPECT_TRUE(fs::is_character_file("/dev/null"));
  // /dev/full accepts being opened and fails each write with ENOSPC, so this exercises an error
  // from the write and not from the open.
  EXPECT_EQ(replace_file("/dev/full", "x"),
            files::WriteResult::failed("No space left on device: '/dev/full'"));

  TempDir dir;
  const auto fifo = dir / "pipe";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // A reader waits on it (the content fits the pipe's buffer).
  const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  // With O_NONBLOCK a FIFO opens for reading although no writer is there yet, so a single thread
  // can hold the reading end first and write afterwards.
  ASSERT_GE(reader, 0);
  EXPECT_EQ(replace_file_with(fifo,
                              [](int fd, const std::string&) {
                                write_all(fd, "made by name or by descriptor");
                                return files::WriteResult::written();
                              }),
            files::WriteResult::written());
  char received[64] = {};
  const ssize_t got = ::read(reader, received, sizeof received);
  ::close(reader);
  // A failed read gives -1, which is raised to 0 before the cast: the string is then empty and the
  // comparison fails, where a huge size would read far past the buffer.
  EXPECT_EQ(std::string(received, static_cast<std::size_t>(std::max<ssize_t>(got, 0))),
            "made by name or by descriptor");
  EXPECT_TRUE(fs::is_fifo(fifo));

  // A pipe reached through /proc, as /dev/stdout reaches standard output.
  int ends[2];
  ASSERT_EQ(::pipe(ends), 0);
  // The link text of such an entry is of the form pipe:[number], which is no path in the
  // filesystem. It has to be opened through the /proc name itself; resolving the link by hand
  // leads nowhere.
  const std::string through_proc = "/proc/self/fd/" + std::to_string(ends[1]);
  EXPECT_EQ(replace_file(through_proc, "to the pipe"), files::WriteResult::written());
  ::close(ends[1]);
  char buffer[64] = {};
  // The read runs while the arguments are evaluated, before the constructor copies from the
  // buffer, so the string sees the bytes just received.
  EXPECT_EQ(std::string(buffer, static_cast<std::size_t>(::read(ends[0], buffer, sizeof buffer))),
            "to the pipe");
  ::close(ends[0]);
}

// Opening never waits for a reader: a FIFO that nobody reads is an error at
// once, and the content is made whole before anything is written.
TEST(ReplaceFile, AFifoWithoutAReaderIsRefusedAtOnce) {
  TempDir dir;
  const auto fifo = dir / "pipe";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // A blocking open for writing would hang the test here, as no reader ever comes. A non-blocking
  // one fails with ENXIO, whose stock text speaks of a device or address; the expected message
  // names the real cause instead.
  EXPECT_EQ(replace_file(fifo, "anything"),
            files::WriteResult::failed("Nothing reads from the FIFO: '" + fifo.string() + "'"));
  EXPECT_TRUE(fs::is_fifo(fifo));
}

TEST(ReplaceFile, FailuresNameTheCauseAndThePathAsGiven) {
  TempDir dir;
  const std::string missing = (dir / "missing/out.csv").string();
  EXPECT_EQ(replace_file(missing, "x"),
            files::WriteResult::failed("No such file or directory: '" + missing + "'"));
  EXPECT_EQ(replace_file(dir.path().string(), "x"),
            files::WriteResult::failed("Is a directory: '" + dir.path().string() + "'"));
  // Root passes over permission bits, so the refusal can only be seen as another user. Replacing
  // by rename needs write access to the folder alone, so the read-only mode of the file must be
  // honoured separately.
  if (::geteuid() != 0) {
    const auto locked = dir / "locked";
    write_file(locked, "old");
    ::chmod(locked.c_str(), 0444);
    EXPECT_EQ(replace_file(locked, "new"),
              files::WriteResult::failed("Permission denied: '" + locked.string() + "'"));
    EXPECT_EQ(read_file(locked), "old");
  }
}

// What check_replaceable finds is what replacing would report, and finding
// it writes nothing.
TEST(ReplaceFile, WhatCannotBeReplacedIsFoundBeforeWritingAnything) {
  TempDir dir;
  write_file(dir / "old.csv", "old");
  // 300 characters are more than the 255 bytes that common Linux filesystems allow for one name.
  const std::string too_long = (dir / std::string(300, 'x')).string();
  struct Case {
    std::string path;
    // std::nullopt means the path can be replaced; otherwise this is the exact reason, shared by
    // the check and the write below.
    std::optional<std::string> want;
  };
  const Case cases[] = {
      {(dir / "new.csv").string(), std::nullopt},
      {(dir / "old.csv").string(), std::nullopt},
      {(dir / "missing/out.csv").string(),
       "No such file or directory: '" + (dir / "missing/out.csv").string() + "'"},
      {dir.path().string(), "Is a directory: '" + dir.path().string() + "'"},
      {too_long, "File name too long: '" + too_long + "'"},
      {(dir / "old.csv/out.csv").string(),
       "Not a directory: '" + (dir / "old.csv/out.csv").string() + "'"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(check_replaceable(c.path), c.want) << c.path;
  }
  // new.csv was found replaceable above and still must not exist: the check may not create a file
  // to find out.
  EXPECT_EQ(testing::file_names(dir.path()), std::vector<std::string>{"old.csv"});
  EXPECT_EQ(read_file(dir / "old.csv"), "old");
  // Only the cases that must fail are really written, and only after the listing above, so that
  // both calls are held to the same words without disturbing that listing.
  for (const Case& c : cases) {
    if (c.want) {
      EXPECT_EQ(replace_file(c.path, "new"), files::WriteResult::failed(*c.want)) << c.path;
    }
  }
}

// Where the filesystem allows, a new file has no name until it is whole: a
// reader of the folder never sees a half-written one, and a writer that opens
// files by name reaches it through /proc.
TEST(ReplaceFile, TheNewContentHasNoNameUntilItIsWhole) {
  TempDir dir;
  write_file(dir / "hours.csv", "old");
  // One name already exists and the other does not, as the new content must stay unseen in both
  // cases.
  for (const char* name : {"hours.csv", "new.csv"}) {
    std::vector<std::string> seen;
    ASSERT_EQ(replace_file_with(dir / name,
                                [&](int, const std::string& file_name) {
                                  // The folder is listed from inside the callback, the one moment
                                  // when the new file exists but is not finished.
                                  seen = testing::file_names(dir.path());
                                  // The descriptor is ignored here: the content goes in through
                                  // the name handed to the callback, and must end up in the same
                                  // file.
                                  write_file(file_name, "by name");
                                  return files::WriteResult::written();
                                }),
              files::WriteResult::written());
    EXPECT_EQ(seen, std::vector<std::string>{"hours.csv"}) << name;
    EXPECT_EQ(read_file(dir / name), "by name");
  }
  EXPECT_EQ(testing::file_names(dir.path()), (std::vector<std::string>{"hours.csv", "new.csv"}));
}

// A writer killed part-way, SIGKILL included, leaves no file behind.
TEST(ReplaceFile, AKillPartWayLeavesNothingButTheOldFile) {
  TempDir dir;
  write_file(dir / "hours.csv", "the old export");
  for (const char* name : {"hours.csv", "new.csv"}) {
    // SIGKILL cannot be caught, so no handler or destructor of the killed process can tidy up. The
    // folder is clean afterwards only if the unfinished content never had a name in it.
    EXPECT_TRUE(testing::ended_by(
        testing::signal_part_way(
            [&](const auto& produce) { replace_file_with(dir / name, produce); }, SIGKILL),
        SIGKILL));
  }
  EXPECT_EQ(testing::file_names(dir.path()), std::vector<std::string>{"hours.csv"});
  EXPECT_EQ(read_file(dir / "hours.csv"), "the old export");

  // Standard output's content is made in the temporary folder first.
  TempDir temporary_folder;
  // TMPDIR points at a folder of this test's own, so a leftover would show in the listing below
  // and other programs' files would not.
  EXPECT_TRUE(testing::ended_by(testing::signal_part_way(
                                    [&](const auto& produce) {
                                      ::setenv("TMPDIR", temporary_folder.path().c_str(), 1);
                                      write_to_descriptor(STDERR_FILENO, "standard output",
                                                          produce);
                                    },
                                    SIGKILL),
                                SIGKILL));
  EXPECT_TRUE(testing::file_names(temporary_folder.path()).empty());
}

// A sticky folder that everyone may write to, as /tmp is, where another user
// (nobody) may plant a link to make root overwrite a file of its own.
class SharedFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    // Only root may give a file to another user. A skip in SetUp keeps the test body from running
    // at all.
    if (!testing::can_give_to_nobody()) {
      GTEST_SKIP() << "needs root and a user nobody to hand a link to";
    }
  }

  // A folder `name` in `dir` with `mode`, owned by nobody or by us.
  static fs::path make_folder(const TempDir& dir, const char* name, mode_t mode, bool nobodys) {
    const fs::path folder = dir / name;
    // The mode is set by a separate chmod, as the one given at creation is cut by the umask: 01777
    // would lose its write bit for others under 022.
    fs::create_directory(folder);
    ::chmod(folder.c_str(), mode);
    if (nobodys) {
      EXPECT_TRUE(testing::give_to_nobody(folder));
    }
    return folder;
  }

  // A link at `at` to `to`, owned by nobody or by us.
  static void plant_link(const fs::path& to, const fs::path& at, bool nobodys) {
    fs::create_symlink(to, at);
    if (nobodys) {
      EXPECT_TRUE(testing::give_to_nobody(at));
    }
  }
};

// A link is refused only if its folder is both sticky and writable by others, and the link belongs
// neither to us nor to the folder's owner. 01777 has both bits, 0777 lacks the sticky one (01000)
// and 01755 lacks write for others (0002), so links in the last two are followed whoever owns
// them.
TEST_F(SharedFolder, AnotherUsersLinkIsNotFollowedWhereTheKernelWouldNot) {
  struct Case {
    const char* name;
    mode_t folder_mode;
    bool nobodys_folder;
    bool nobodys_link;
    bool followed;
  };
  const Case cases[] = {
      {"another user's link in a sticky folder all may write", 01777, false, true, false},
      {"our own link there", 01777, false, false, true},
      {"the folder owner's link there", 01777, true, true, true},
      {"another user's link in a folder without the sticky bit", 0777, false, true, true},
      {"another user's link in a sticky folder only its owner writes", 01755, false, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const fs::path shared = make_folder(dir, "shared", c.folder_mode, c.nobodys_folder);
    write_file(dir / "mine.csv", "root's own file");
    const fs::path link = shared / "hours.csv";
    plant_link(dir / "mine.csv", link, c.nobodys_link);

    // The message names the link, not the file it leads to.
    const std::optional<std::string> refusal =
        c.followed ? std::nullopt
                   : std::optional<std::string>(
                         "Refusing to follow another user's symbolic link in a shared folder: '" +
                         link.string() + "'");
    EXPECT_EQ(check_replaceable(link), refusal);
    EXPECT_EQ(replace_file(link, "the export"),
              refusal ? files::WriteResult::failed(*refusal) : files::WriteResult::written());
    EXPECT_EQ(read_file(dir / "mine.csv"), c.followed ? "the export" : "root's own file");
    // Followed or refused, the link itself must stay as it was planted; only the content of
    // mine.csv may differ between the cases.
    EXPECT_EQ(fs::read_symlink(link), dir / "mine.csv");
    EXPECT_EQ(testing::file_names(shared), std::vector<std::string>{"hours.csv"});
    EXPECT_EQ(testing::file_names(dir.path()), (std::vector<std::string>{"mine.csv", "shared"}));
  }
}

TEST_F(SharedFolder, EveryHopIsJudgedAndADanglingLinkMakesNothing) {
  TempDir dir;
  const fs::path shared = make_folder(dir, "shared", 01777, false);
  write_file(dir / "mine.csv", "root's own file");
  // Our link leads to theirs, which leads to our file.
  plant_link(dir / "mine.csv", shared / "theirs.csv", true);
  plant_link(shared / "theirs.csv", dir / "ours.csv", false);
  const std::string refused =
      "Refusing to follow another user's symbolic link in a shared folder: '" +
      (shared / "theirs.csv").string() + "'";
  // The path given is our own link outside the shared folder, so judging just the first hop would
  // let it through. The refusal names the second hop, theirs.csv, where the chain breaks a rule.
  EXPECT_EQ(replace_file(dir / "ours.csv", "the export"), files::WriteResult::failed(refused));
  EXPECT_EQ(read_file(dir / "mine.csv"), "root's own file");

  // Theirs leads to a name not yet taken, where root would create a file.
  plant_link(dir / "created.csv", shared / "dangling.csv", true);
  EXPECT_FALSE(replace_file(shared / "dangling.csv", "the export").ok());
  // fs::exists follows links, but here it is asked about the target's own name, so it tells
  // directly whether the refused write created the file.
  EXPECT_FALSE(fs::exists(dir / "created.csv"));
  EXPECT_EQ(testing::file_names(dir.path()),
            (std::vector<std::string>{"mine.csv", "ours.csv", "shared"}));
}

// Another user's FIFO or device planted there is refused as the kernel's
// protected_fifos rule would, before anything is written; one of our own or
// of the folder's owner is written.
TEST_F(SharedFolder, AnotherUsersFifoOrDeviceIsNotWrittenInto) {
  struct Case {
    const char* name;
    // The file type bits, joined with 0666 for mknod. The device number passed along counts for
    // S_IFCHR only; a FIFO ignores it.
    mode_t kind;
    bool nobodys_folder;
    bool nobodys_file;
    bool written;
  };
  const Case cases[] = {
      {"another user's FIFO", S_IFIFO, false, true, false},
      {"another user's device", S_IFCHR, false, true, false},
      {"our own FIFO", S_IFIFO, false, false, true},
      {"the folder owner's FIFO", S_IFIFO, true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const fs::path shared = make_folder(dir, "shared", 01777, c.nobodys_folder);
    const fs::path planted = shared / "hours.csv";
    // A device that takes anything: /dev/null's numbers.
    ASSERT_EQ(::mknod(planted.c_str(), c.kind | 0666, c.kind == S_IFCHR ? makedev(1, 3) : 0), 0);
    if (c.nobodys_file) {
      ASSERT_TRUE(testing::give_to_nobody(planted));
    }
    // Read as the planting user would, so that a write would not fail for want of a reader.
    const int reader = c.kind == S_IFIFO ? ::open(planted.c_str(), O_RDONLY | O_NONBLOCK) : -1;
    const std::string kind = c.kind == S_IFIFO ? "FIFO" : "device";
    const std::optional<std::string> refusal =
        c.written ? std::nullopt
                  : std::optional<std::string>("Refusing to write into another user's " + kind +
                                               " in a shared folder: '" + planted.string() + "'");
    EXPECT_EQ(check_replaceable(planted), refusal);
    EXPECT_EQ(replace_file(planted, "the export"),
              refusal ? files::WriteResult::failed(*refusal) : files::WriteResult::written());
    // Only a FIFO has a reader; for the device it is -1 and the content is not read back. After a
    // refusal the read finds no data, so the string is empty, which shows that nothing reached the
    // FIFO before the refusal.
    if (reader >= 0) {
      char buffer[32] = {};
      const ssize_t got = ::read(reader, buffer, sizeof buffer);
      EXPECT_EQ(std::string(buffer, static_cast<std::size_t>(std::max<ssize_t>(got, 0))),
                c.written ? "the export" : "");
      ::close(reader);
    }
  }
}

// A file another user planted there gives the new one no mode of its own.
TEST_F(SharedFolder, AReplacedFileOfAnotherUserGivesItsModeToNone) {
  TempDir dir;
  const fs::path shared = make_folder(dir, "shared", 01777, false);
  const fs::path planted = shared / "hours.csv";
  write_file(planted, "planted");
  ASSERT_EQ(::chmod(planted.c_str(), 0666), 0);
  ASSERT_TRUE(testing::give_to_nobody(planted));
  // A fixed mask makes the wanted mode definite: 0666 & ~022 = 0644, which differs from the
  // planted 0666. The former mask is put back because it belongs to the whole process.
  const mode_t mask = ::umask(022);
  EXPECT_EQ(replace_file(planted, "the export"), files::WriteResult::written());
  ::umask(mask);
  EXPECT_EQ(read_file(planted), "the export");
  EXPECT_EQ(mode_of(planted), 0644);
  struct stat status {};
  ASSERT_EQ(::stat(planted.c_str(), &status), 0);
  // Writing into the planted file in place would keep nobody as its owner; our own uid shows that
  // a new file took the name.
  EXPECT_EQ(status.st_uid, ::geteuid());
}

TEST(TemporaryFiles, ASignalPathRemovesWhatIsRegistered) {
  TempDir dir;
  const auto half_written = dir / ".hours.csv.tmp";
  write_file(half_written, "half");
  {
    // The inner block bounds the guard's life: the removal is called while the name is registered,
    // and the second half of the test runs after the guard is destroyed.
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

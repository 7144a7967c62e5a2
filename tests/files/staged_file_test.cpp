// SPDX-License-Identifier: MIT
#include "files/staged_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include <gtest/gtest.h>

#include "files/atomic_file.hpp"
#include "files/temporary_files.hpp"
#include "support/temp_dir.hpp"

namespace plivex::files {
namespace {

namespace fs = std::filesystem;
using testing::file_names;
using testing::read_file;
using testing::TempDir;
using testing::write_file;

// Both ways of staging: what the folder shows meanwhile, what publishing
// leaves, and that an unpublished file leaves nothing.
TEST(StagedFile, ShowsInTheFolderOnlyOnceItIsPublished) {
  for (const Staging staging : {Staging::unnamed_where_possible, Staging::named}) {
    SCOPED_TRACE(staging == Staging::named ? "named" : "unnamed");
    TempDir dir;
    // The target already holds "old", so publishing has to replace an existing file, and the
    // listing taken before it shows that name either way.
    write_file(dir / "hours.csv", "old");
    {
      StagedFile staged(dir.path(), "hours.csv", 0640, staging);
      ASSERT_GE(staged.fd(), 0) << staged.error();
      ASSERT_EQ(write_all(staged.fd(), "new"), 0);
      const auto names = file_names(dir.path());
      // The branch asks the object, not the requested staging, because unnamed_where_possible may
      // still end up with a named file.
      if (staged.unnamed()) {
        EXPECT_EQ(names, std::vector<std::string>{"hours.csv"});
        EXPECT_EQ(staged.name(), "/proc/self/fd/" + std::to_string(staged.fd()));
      } else {
        // The check on names[0] relies on the hidden name coming first: '.' sorts before 'h'.
        ASSERT_EQ(names.size(), 2u);
        EXPECT_TRUE(names[0].starts_with(".hours.csv.") && names[0].ends_with(".tmp")) << names[0];
        EXPECT_EQ(dir / names[0], fs::path(staged.name()));
      }
      // Writers that open files by name reach the same file.
      EXPECT_EQ(read_file(staged.name()), "new");
      // Publishing happens inside the inner scope, so the checks after it also prove that the
      // destructor leaves a published file in place.
      ASSERT_EQ(staged.publish(dir / "hours.csv"), 0);
    }
    EXPECT_EQ(file_names(dir.path()), std::vector<std::string>{"hours.csv"});
    EXPECT_EQ(read_file(dir / "hours.csv"), "new");
    struct stat status {};
    ::stat((dir / "hours.csv").c_str(), &status);
    // The mask drops the file type bits and leaves the permissions, which must be the 0640 given
    // to the constructor. A failed stat leaves the zeroed struct, and 0 fails here too.
    EXPECT_EQ(status.st_mode & 07777, 0640u);

    {
      const StagedFile abandoned(dir.path(), "hours.csv", 0600, staging);
      write_all(abandoned.fd(), "never published");
    }
    EXPECT_EQ(file_names(dir.path()), std::vector<std::string>{"hours.csv"});
    EXPECT_EQ(read_file(dir / "hours.csv"), "new");
  }
}

TEST(StagedFile, ANamedOneIsRegisteredForTheSignalHandlers) {
  TempDir dir;
  const StagedFile staged(dir.path(), "hours.csv", 0600, Staging::named);
  ASSERT_EQ(file_names(dir.path()).size(), 1u);
  // `staged` is still alive here, so its destructor cannot be what empties the folder.
  remove_temporary_files();
  EXPECT_TRUE(file_names(dir.path()).empty());
}

TEST(StagedFile, AFolderThatCannotHoldItIsTheError) {
  TempDir dir;
  for (const Staging staging : {Staging::unnamed_where_possible, Staging::named}) {
    // Construction does not throw for a missing folder: the failure shows as fd() == -1 with the
    // errno value in error(), the same for both stagings.
    const StagedFile staged(dir / "missing", "hours.csv", 0600, staging);
    EXPECT_EQ(staged.fd(), -1);
    EXPECT_EQ(staged.error(), ENOENT);
  }
}

}  // namespace
}  // namespace plivex::files

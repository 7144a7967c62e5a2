// SPDX-License-Identifier: MIT
#include "app/dotenv.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include <gtest/gtest.h>

#include "support/temp_dir.hpp"

namespace plivex::app {
namespace {

using testing::ScopedEnv;
using testing::TempDir;
using Variables = std::vector<std::pair<std::string, std::string>>;

// A .env file as its owner would keep it: readable and writable by them only.
void write_dotenv(const std::filesystem::path& path, const std::string& content,
                  mode_t mode = 0600) {
  // The mode is set by its own chmod after the content is written, because chmod ignores the
  // umask: a test that asks for 0664 gets the group's write bit even where the umask is 022.
  testing::write_file(path, content);
  ::chmod(path.c_str(), mode);
}

// Each case is one whole file text and the pairs expected from it, in file order.
TEST(ParseDotenv, ReadsTheCommonForms) {
  struct Case {
    const char* content;
    Variables want;
  };
  const Case cases[] = {
      {"A=1\nB=two words\n", {{"A", "1"}, {"B", "two words"}}},
      {"\n# comment\n  \nA=1\r\n", {{"A", "1"}}},
      {"export A=1\nexport\tB = 2 ", {{"A", "1"}, {"B", "2"}}},
      {"A=value # comment\nB=a#b", {{"A", "value"}, {"B", "a#b"}}},
      {"A='single # kept'\nB=\"line\\nbreak \\\"q\\\" \\\\ \\t\"  # c",
       {{"A", "single # kept"}, {"B", "line\nbreak \"q\" \\ \\t"}}},
      {"A=\nB=''", {{"A", ""}, {"B", ""}}},
      {"PLIVEX_PASSWORD=p=ss", {{"PLIVEX_PASSWORD", "p=ss"}}},
      // An editor's byte-order mark does not swallow the first line.
      {"\xEF\xBB\xBFPLIVEX_EMAIL=a@b.c\nB=2", {{"PLIVEX_EMAIL", "a@b.c"}, {"B", "2"}}},
      // Malformed lines are skipped, the rest still read.
      {"no equals\n=x\n1A=2\nA=\"open\nB='x' y\nC=3", {{"C", "3"}}},
  };
  for (const Case& c : cases) {
    // The cases have no names, so a failure prints the file text itself.
    EXPECT_EQ(parse_dotenv(c.content), c.want) << c.content;
  }
}

// True when the load neither turned a file down nor found a password that others can read.
bool says_nothing(const DotenvWarnings& warnings) {
  return !warnings.refusal && !warnings.readable_by_others;
}

TEST(LoadDotenv, FindsTheNearestFileUpwardsAndTheEnvironmentWins) {
  TempDir dir;
  // The search starts in a/b/c, which has no .env and neither has a/b, so it has to climb two
  // levels to reach a/.env.
  std::filesystem::create_directories(dir / "a/b/c");
  // PLIVEX_PASSWORD is given twice to show that the later line wins: "new" replaces "old".
  write_dotenv(dir / "a/.env", "PLIVEX_EMAIL=file@example.com\nPLIVEX_PASSWORD=old\n"
                               "PLIVEX_PASSWORD=new\n");
  // This file lies one level above the nearest one and must not add to it or replace it.
  write_dotenv(dir / ".env", "PLIVEX_EMAIL=outer@example.com\n");

  // The e-mail is already set here, so the file may only fill in the password.
  auto environment = Environment::from_map({{"PLIVEX_EMAIL", "env@example.com"}});
  EXPECT_TRUE(says_nothing(load_dotenv(dir / "a/b/c", environment, ::getuid())));
  EXPECT_EQ(environment.get("PLIVEX_EMAIL"), "env@example.com");
  EXPECT_EQ(environment.get("PLIVEX_PASSWORD"), "new");
}

TEST(LoadDotenv, TakesOnlyItsOwnVariablesAndNeverTheProcessEnvironment) {
  TempDir dir;
  // Of these six variables only PLIVEX_EMAIL may be taken. PLIVEX_BASE_URL stays out too, so the
  // prefix alone is not enough.
  write_dotenv(dir / ".env",
               "OPENSSL_CONF=/tmp/evil.cnf\nSSLKEYLOGFILE=/tmp/keys\nHTTPS_PROXY=http://evil:1\n"
               "https_proxy=http://evil:1\nPLIVEX_BASE_URL=https://evil\nPLIVEX_EMAIL=a@b.c\n");
  // from_process starts from the real environment, where a value set in the developer's own shell
  // would win over the file and fail the checks below.
  const ScopedEnv no_email("PLIVEX_EMAIL", nullptr);
  const ScopedEnv no_conf("OPENSSL_CONF", nullptr);

  auto environment = Environment::from_process();
  EXPECT_TRUE(says_nothing(load_dotenv(dir.path(), environment, ::getuid())));
  EXPECT_EQ(environment.get("PLIVEX_EMAIL"), "a@b.c");
  for (const char* name : {"OPENSSL_CONF", "SSLKEYLOGFILE", "HTTPS_PROXY", "PLIVEX_BASE_URL"}) {
    EXPECT_EQ(environment.get(name), std::nullopt) << name;
  }
  // Libraries read the real environment: nothing of the file reaches it.
  EXPECT_EQ(std::getenv("PLIVEX_EMAIL"), nullptr);
  // A load that called setenv would pass the checks on the Environment object and fail here.
  EXPECT_EQ(std::getenv("OPENSSL_CONF"), nullptr);
}

TEST(LoadDotenv, AMissingFileIsNoError) {
  TempDir dir;
  auto environment = Environment::from_map({});
  // With no .env to be found there is nothing to refuse and nothing to warn about.
  EXPECT_TRUE(says_nothing(load_dotenv(dir.path(), environment, ::getuid())));
  EXPECT_EQ(environment.get("PLIVEX_EMAIL"), std::nullopt);
}

// The check works on a struct stat filled in by hand, so files owned by root or by another user
// can be tried without the rights to create them.
TEST(DotenvRefusalReason, TrustsOnlyARegularFileOfTheUserOrRootWritableByThemAlone) {
  struct Case {
    const char* name;
    mode_t mode;
    uid_t owner;
    off_t size;
    std::optional<std::string> want;
  };
  // A fixed user id keeps the cases independent of whoever runs the tests: 1000 is "you", 0 is
  // root and 1001 is someone else.
  constexpr uid_t k_user = 1000;
  // Reading by others is no reason to refuse, but one write bit is: 0620 sets it for the group and
  // 0602 for others. The size of the last case is 1 << 21, or 2097152 bytes.
  const Case cases[] = {
      {"the user's own", S_IFREG | 0600, k_user, 10, std::nullopt},
      {"readable by all", S_IFREG | 0644, k_user, 10, std::nullopt},
      {"root's", S_IFREG | 0644, 0, 10, std::nullopt},
      {"someone else's", S_IFREG | 0600, 1001, 10, "not owned by you or root"},
      {"group-writable", S_IFREG | 0620, k_user, 10, "writable by group or others"},
      {"world-writable", S_IFREG | 0602, k_user, 10, "writable by group or others"},
      {"a directory", S_IFDIR | 0700, k_user, 10, "not a regular file"},
      {"a FIFO", S_IFIFO | 0600, k_user, 0, "not a regular file"},
      {"too large", S_IFREG | 0600, k_user, off_t{1} << 21, "too large"},
  };
  for (const Case& c : cases) {
    // The braces zero every other field, so the outcome depends on mode, owner and size alone.
    struct stat status {};
    status.st_mode = c.mode;
    status.st_uid = c.owner;
    status.st_size = c.size;
    EXPECT_EQ(dotenv_refusal_reason(status, k_user), c.want) << c.name;
  }
}

TEST(LoadDotenv, RefusesAFileItShouldNotTrustAndGoesOnWithoutIt) {
  TempDir dir;
  std::filesystem::create_directory(dir / "inner");
  // The nearest entry decides, whatever it is: nothing further up is read.
  write_dotenv(dir / ".env", "PLIVEX_EMAIL=outer@example.com\n");
  // 0664 carries the group's write bit, which is enough for a refusal although the owner is right.
  write_dotenv(dir / "inner/.env", "PLIVEX_EMAIL=a@b.c\n", 0664);
  auto environment = Environment::from_map({});
  const auto refused = load_dotenv(dir / "inner", environment, ::getuid()).refusal;
  ASSERT_TRUE(refused.has_value());
  EXPECT_EQ(refused->path, dir / "inner/.env");
  EXPECT_EQ(refused->reason, "writable by group or others");
  // An unset e-mail shows both that the refused file was not used and that the search did not go
  // on to the outer one.
  EXPECT_EQ(environment.get("PLIVEX_EMAIL"), std::nullopt);

  // A FIFO is refused without blocking on it.
  std::filesystem::remove(dir / "inner/.env");
  // Nobody opens this FIFO for writing, so an ordinary blocking open for reading would hang the
  // test rather than fail it.
  ASSERT_EQ(::mkfifo((dir / "inner/.env").c_str(), 0600), 0);
  const auto fifo = load_dotenv(dir / "inner", environment, ::getuid()).refusal;
  ASSERT_TRUE(fifo.has_value());
  EXPECT_EQ(fifo->reason, "not a regular file");
}

TEST(LoadDotenv, APasswordOthersCanReadIsStillUsedAndSaid) {
  struct Case {
    const char* name;
    std::string content;
    mode_t mode;
    std::map<std::string, std::string> environment;
    bool want_warning;
  };
  // One read bit beyond the owner's is enough for the warning, the group's (0640) or the others'
  // (0604), but only when the file holds a password that is not empty.
  const Case cases[] = {
      {"readable by all", "PLIVEX_PASSWORD=pw\n", 0644, {}, true},
      {"readable by the group", "PLIVEX_PASSWORD=pw\n", 0640, {}, true},
      {"readable by others", "PLIVEX_PASSWORD=pw\n", 0604, {}, true},
      {"the owner's alone", "PLIVEX_PASSWORD=pw\n", 0600, {}, false},
      {"no password in it", "PLIVEX_EMAIL=a@b.c\n", 0644, {}, false},
      {"an empty password", "PLIVEX_PASSWORD=\n", 0644, {}, false},
      // The file shows the password to others whichever one is used.
      {"overridden by the environment", "PLIVEX_PASSWORD=pw\n", 0644,
       {{"PLIVEX_PASSWORD", "env"}}, true},
  };
  for (const Case& c : cases) {
    TempDir dir;
    write_dotenv(dir / ".env", c.content, c.mode);
    auto environment = Environment::from_map(c.environment);
    const DotenvWarnings warnings = load_dotenv(dir.path(), environment, ::getuid());
    // Being readable by others must stay a warning and never become a refusal.
    EXPECT_FALSE(warnings.refusal.has_value()) << c.name;
    EXPECT_EQ(warnings.readable_by_others.has_value(), c.want_warning) << c.name;
    if (warnings.readable_by_others) {
      EXPECT_EQ(*warnings.readable_by_others, dir / ".env");
    }
    // Only cases where the file's password should win are checked: with "env" set in the
    // environment, "pw" is not the value in use.
    if (c.content == "PLIVEX_PASSWORD=pw\n" && c.environment.empty()) {
      EXPECT_EQ(environment.get("PLIVEX_PASSWORD"), "pw") << "still used: " << c.name;
    }
  }
}

// A plain path stays bare and one with a space is put in single quotes. A quote inside the path
// closes the quoting, is written as \' and opens it again, so ann's becomes 'ann'\''s. The $x
// after it stays inside the quotes, where a shell does not expand it.
TEST(ChmodCommand, IsReadyToPasteIntoAShell) {
  EXPECT_EQ(chmod_command("/home/ann/work/.env"), "chmod 600 /home/ann/work/.env");
  EXPECT_EQ(chmod_command("/home/ann/my work/.env"), "chmod 600 '/home/ann/my work/.env'");
  EXPECT_EQ(chmod_command("/tmp/ann's $x/.env"), "chmod 600 '/tmp/ann'\\''s $x/.env'");
}

}  // namespace
}  // namespace plivex::app

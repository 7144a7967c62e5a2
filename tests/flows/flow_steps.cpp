// SPDX-License-Identifier: MIT
#include "flows/flow_steps.hpp"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <gtest/gtest.h>

namespace plivex::testing {

// Searches the raw output from m_seen on and, on a match, moves m_seen just past it: 14 characters
// found at 130 leave it at 144. On a timeout m_seen stays put, so another text can still be looked
// for in the same output.
bool Flow::expect(std::string_view text) {
  std::size_t found = std::string::npos;
  const bool seen = m_session.wait_until(
      [&] {
        found = m_session.raw_output().find(text, m_seen);
        return found != std::string::npos;
      },
      k_flow_wait);
  if (seen) {
    m_seen = found + text.size();
  }
  return seen;
}

void Flow::type(std::string_view keys) {
  // The mark moves before the keys go out. Moved afterwards, it could jump over a quick reply, and
  // the next expect() would miss it.
  m_seen = std::max(m_seen, m_session.raw_output().size());
  m_session.send(keys);
}

// Sends everything in one go: 2 steps are down, down, enter, and 0 steps just confirm the first
// entry. The list must already be showing with its first entry selected.
void Flow::pick(int steps) {
  std::string keys;
  for (int i = 0; i < steps; ++i) {
    keys += keys::down;
  }
  keys += keys::enter;
  type(keys);
}

void Flow::answer(std::string_view answer) {
  type(std::string(keys::ctrl_u) + std::string(answer) + std::string(keys::enter));
}

// The password is typed only after its prompt has come, and a missing prompt stops the sequence
// there. True means that both answers were sent, not that the sign-in succeeded.
bool answer_sign_in(Flow& flow, std::string_view email, std::string_view password, bool retro) {
  if (!flow.expect(themed(retro, "ENTER IDENTIFIER (EMAIL):", "Email:"))) {
    return false;
  }
  flow.type(std::string(email) + "\r");
  if (!flow.expect(themed(retro, "ENTER ACCESS KEY:", "Password:"))) {
    return false;
  }
  flow.type(std::string(password) + "\r");
  return true;
}

// Call it right after picking a menu entry that asks for a period. The results of expect() are not
// passed on: a missing prompt costs its full wait, the keys are sent all the same, and the
// caller's next expectation is where it shows.
void enter_custom_range(Flow& flow, bool retro, std::string_view start, std::string_view end) {
  flow.expect(themed(retro, "SELECT TEMPORAL RANGE:", "Select period:"));
  flow.pick(k_period_custom);
  flow.expect(themed(retro, "ENTER START DATE (YYYY-MM-DD):", "Start date (YYYY-MM-DD):"));
  flow.answer(start);
  flow.expect(themed(retro, "ENTER END DATE (YYYY-MM-DD):", "End date (YYYY-MM-DD):"));
  flow.answer(end);
}

nlohmann::json records_scenario(const nlohmann::json& records) {
  // Nested pairs that start with a string become JSON objects, so empty records give {"past": {},
  // "period": {"*": []}}.
  return {{"past", nlohmann::json::object()}, {"period", {{"*", records}}}};
}

void choose_theme(const PlivexLaunch& launch, bool retro) {
  if (!retro) {
    write_file(launch.work_dir / "config.json", R"({"theme": "normal"})");
  }
}

namespace {

// Lets the configuration be written from DemoSession's initializer list, after the launch
// directory exists and before plivex starts.
std::unique_ptr<PtySession> start_in_theme(const PlivexLaunch& launch, bool retro) {
  choose_theme(launch, retro);
  return launch.start();
}

}  // namespace

// Members are set up in the order they are declared, and each needs the one before: the launch
// takes the service's address, plivex the launch's environment, and the flow the running session.
// They are destroyed in reverse, so the service outlives plivex's session.
DemoSession::DemoSession(const nlohmann::json& records, bool retro)
    : service(records_scenario(records)),
      launch(service, "demo@plivex.example", "demo"),
      plivex(start_in_theme(launch, retro)),
      flow(*plivex) {}

std::unique_ptr<PtySession> start_in(const PlivexLaunch& launch, const std::filesystem::path& cwd) {
  std::vector<std::string> variables = launch.variables();
  return std::make_unique<PtySession>(std::vector<std::string>{PLIVEX_BINARY}, variables, cwd, 50,
                                      120);
}

std::unique_ptr<PtySession> sign_in_below_dotenv(const PlivexLaunch& launch,
                                                 const std::string& dotenv) {
  // The file lies one level above the directory plivex starts in, so its values can come only from
  // a search of parent folders.
  write_dotenv(launch.work_dir / ".env", dotenv);
  const auto inner = launch.work_dir / "inner";
  std::filesystem::create_directory(inner);
  auto plivex = start_in(launch, inner);
  Flow flow(*plivex);
  if (flow.expect("AUTHENTICATION SUCCESSFUL.") && flow.expect("SELECT ACTION:")) {
    flow.pick(k_menu_leave);
  } else {
    // The ASSERT macros cannot be used in a function that returns a value, so the failure is
    // recorded and the session is still waited for and returned.
    ADD_FAILURE() << "plivex did not sign in:\n" << plivex->screen();
  }
  EXPECT_EQ(plivex->wait_exit(k_flow_wait), 0);
  return plivex;
}

std::vector<nlohmann::json> requests_to(const FakeServiceProcess& service, std::string_view path,
                                        bool prefix) {
  std::vector<nlohmann::json> matching;
  for (const auto& request : service.requests()) {
    const std::string logged = request["path"].get<std::string>();
    // rfind() with position 0 tries only the start of the string: the prefix "/a" matches "/a" and
    // "/ab" but not "/b/a".
    if (prefix ? logged.rfind(path, 0) == 0 : logged == path) {
      matching.push_back(request);
    }
  }
  return matching;
}

void write_dotenv(const std::filesystem::path& path, const std::string& content,
                  std::filesystem::perms perms) {
  write_file(path, content);
  // Set after writing, so that `perms` may even deny the owner write access.
  std::filesystem::permissions(path, perms);
}

// Opens a pseudo-terminal only to read its default modes and closes both ends again, giving a
// baseline from this very system instead of fixed flag values.
termios fresh_terminal_modes() {
  int master = -1;
  int slave = -1;
  if (openpty(&master, &slave, nullptr, nullptr, nullptr) != 0) {
    throw std::runtime_error("openpty failed");
  }
  termios modes{};
  tcgetattr(slave, &modes);
  close(slave);
  close(master);
  return modes;
}

// Each check adds its own reason, so one failure message lists everything that differs.
std::string terminal_left_dirty(const PtySession& session) {
  const termios fresh = fresh_terminal_modes();
  const termios left = session.modes();
  std::string why;
  if (left.c_lflag != fresh.c_lflag) {
    why += "local modes changed; ";
  }
  // Checked apart from the comparison above, so that line editing, echo and signal keys are
  // required by name, whatever the baseline holds.
  if ((left.c_lflag & (ICANON | ECHO | ISIG)) != (ICANON | ECHO | ISIG)) {
    why += "ICANON, ECHO or ISIG left off; ";
  }
  if (left.c_iflag != fresh.c_iflag || left.c_oflag != fresh.c_oflag ||
      left.c_cflag != fresh.c_cflag) {
    why += "input, output or control modes changed; ";
  }
  if (left.c_cc[VMIN] != fresh.c_cc[VMIN] || left.c_cc[VTIME] != fresh.c_cc[VTIME]) {
    why += "VMIN/VTIME changed; ";
  }
  const std::string& raw = session.raw_output();
  const auto hidden = raw.rfind("\x1b[?25l");
  const auto shown = raw.rfind("\x1b[?25h");
  // Only the last hide and the last show count: hide, show, hide is dirty, while a run that never
  // hid the cursor is fine.
  if (hidden != std::string::npos && (shown == std::string::npos || shown < hidden)) {
    why += "cursor left hidden; ";
  }
  return why;
}

// Blanks are held back until the next character decides: a newline or the end of the text drops
// them, anything else writes them out first. "a  b  \n" becomes "a  b\n". Only spaces count as
// blanks.
std::string without_trailing_blanks(std::string_view text) {
  std::string out;
  std::size_t blanks = 0;  // seen and not yet written
  for (const char c : text) {
    if (c == ' ') {
      ++blanks;
      continue;
    }
    if (c != '\n') {
      out.append(blanks, ' ');
    }
    blanks = 0;
    out += c;
  }
  return out;
}

std::string without_escapes(std::string_view raw) {
  std::string out;
  for (std::size_t i = 0; i < raw.size(); ++i) {
    const char c = raw[i];
    if (c == '\x1b' && i + 1 < raw.size() && raw[i + 1] == '[') {
      i += 2;
      // Skips parameters up to the final byte, which the loop's own increment then passes:
      // "\x1b[31mA" leaves "A".
      while (i < raw.size() && !(raw[i] >= 0x40 && raw[i] <= 0x7e)) {
        ++i;
      }
    } else if (c == '\x1b' && i + 1 < raw.size() && raw[i + 1] == ']') {
      while (i < raw.size() && raw[i] != '\a' && raw.substr(i, 2) != "\x1b\\") {
        ++i;
      }
    } else if (c == '\x1b') {
      ++i;  // a two-byte sequence
    } else if (c != '\r' && c != '\n') {
      out += c;
    }
  }
  return out;
}

namespace {

// Runs the program `words` name as run_piped() runs plivex.
PipedRun run_words(const PlivexLaunch& launch, const std::string& input,
                   std::vector<std::string> words, bool errors_apart) {
  // execve() takes pointers to writable characters, so these strings must stay alive and unchanged
  // until the call. All of it is prepared before fork(), which leaves the child only system calls
  // to make.
  std::vector<std::string> variables = launch.variables();
  std::vector<char*> environment;
  for (auto& variable : variables) {
    environment.push_back(variable.data());
  }
  environment.push_back(nullptr);
  std::vector<char*> argv;
  for (auto& word : words) {
    argv.push_back(word.data());
  }
  argv.push_back(nullptr);
  const std::string dir = launch.work_dir.path().string();

  int to_child[2];
  int from_child[2];
  int errors_from_child[2];
  // Close-on-exec keeps spare pipe ends out of the program. If it inherited the write end of its
  // own input, it would never see that input end. The copies dup2() makes do not carry the flag.
  if (pipe2(to_child, O_CLOEXEC) != 0 || pipe2(from_child, O_CLOEXEC) != 0 ||
      pipe2(errors_from_child, O_CLOEXEC) != 0) {
    throw std::runtime_error("pipe failed");
  }
  const pid_t pid = fork();
  if (pid < 0) {
    throw std::runtime_error("fork failed");
  }
  if (pid == 0) {
    if (chdir(dir.c_str()) != 0) {
      // Exit codes 126 (directory not entered) and 127 (program not started) tell a failed launch
      // apart in the result.
      _exit(126);
    }
    dup2(to_child[0], STDIN_FILENO);
    dup2(from_child[1], STDOUT_FILENO);
    // When the streams are joined, nobody holds the write end of the errors pipe after exec, so it
    // ends at once and `errors` stays empty.
    dup2(errors_apart ? errors_from_child[1] : from_child[1], STDERR_FILENO);
    execve(argv[0], argv.data(), environment.data());
    _exit(127);
  }
  // The parent must give up its copies of the child's ends, or the reads below would never reach
  // end of file.
  close(to_child[0]);
  close(from_child[1]);
  close(errors_from_child[1]);
  // A program that ends before reading all its input must not end the tests.
  signal(SIGPIPE, SIG_IGN);
  // The input is small: it fits the pipe whatever the program does first.
  std::string_view rest = input;
  while (!rest.empty()) {
    const ssize_t written = write(to_child[1], rest.data(), rest.size());
    if (written <= 0) {
      break;
    }
    rest.remove_prefix(static_cast<std::size_t>(written));
  }
  // Closing this end is what tells the program that its input is complete.
  close(to_child[1]);

  PipedRun run;
  std::array<pollfd, 2> outputs{{{from_child[0], POLLIN, 0}, {errors_from_child[0], POLLIN, 0}}};
  std::array<std::string*, 2> into{&run.output, &run.errors};
  const auto deadline = std::chrono::steady_clock::now() + k_flow_wait;
  // Both pipes are drained together, since a program blocked on a full one would never finish the
  // other. The deadline covers the whole run, not each read.
  while (outputs[0].fd >= 0 || outputs[1].fd >= 0) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0 ||
        poll(outputs.data(), outputs.size(), static_cast<int>(left.count())) <= 0) {
      // Killing the child lets waitpid() below return; the exit code is then 137, 128 plus signal
      // 9.
      kill(pid, SIGKILL);
      break;
    }
    for (std::size_t i = 0; i < outputs.size(); ++i) {
      // A closed pipe also sets revents, and the read that follows returns 0, which is how the end
      // of a stream is noticed.
      if (outputs[i].fd < 0 || outputs[i].revents == 0) {
        continue;
      }
      char buffer[4096];
      const ssize_t count = read(outputs[i].fd, buffer, sizeof buffer);
      if (count < 0 && errno == EINTR) {
        continue;
      }
      if (count <= 0) {
        close(outputs[i].fd);
        outputs[i].fd = -1;  // poll skips negative descriptors
        continue;
      }
      into[i]->append(buffer, static_cast<std::size_t>(count));
    }
  }
  for (const auto& output : outputs) {
    if (output.fd >= 0) {
      close(output.fd);
    }
  }
  int status = 0;
  waitpid(pid, &status, 0);
  // Follows the shell's convention, so death by a signal can be told from an ordinary exit status
  // below 128.
  run.exit_code = WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status);
  return run;
}

}  // namespace

PipedRun run_piped(const PlivexLaunch& launch, const std::string& input,
                   const std::vector<std::string>& arguments, bool errors_apart) {
  std::vector<std::string> words{PLIVEX_BINARY};
  words.insert(words.end(), arguments.begin(), arguments.end());
  return run_words(launch, input, std::move(words), errors_apart);
}

PipedRun run_piped_measuring_memory(const PlivexLaunch& launch, const std::string& input,
                                    const std::vector<std::string>& arguments) {
  const TempDir dir;
  const std::filesystem::path measured = dir / "peak";
  // The measuring program runs plivex as its child, and is given first the file to leave the
  // figure in. The exit code in the result is therefore the measuring program's.
  std::vector<std::string> words{PEAK_MEMORY_BINARY, measured.string(), PLIVEX_BINARY};
  words.insert(words.end(), arguments.begin(), arguments.end());
  PipedRun run = run_words(launch, input, std::move(words), /*errors_apart=*/true);
  // The figure stays 0 when the file is absent or holds no number.
  std::ifstream(measured) >> run.peak_memory_kib;
  return run;
}

namespace {

// `text` as one word for the shell, whatever it holds.
std::string shell_quoted(std::string_view text) {
  std::string quoted = "'";
  for (const char c : text) {
    // Nothing is special between single quotes but the quote itself, so each one closes the word,
    // adds an escaped quote and opens it again: it's becomes 'it'\''s'.
    quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  }
  return quoted + "'";
}

// Whether a hit is the sanitizer runtime's own copy of the environment the
// process started with, which it reads from /proc/self/environ into a
// mapping of its own before the C library is up; a build without
// sanitizers has no such copy. The environment block itself is on the
// stack, and a hit there always counts.
bool sanitizer_copy_of_environment(const std::string& mapping, std::string_view before) {
#if defined(__SANITIZE_ADDRESS__)
  // Both signs are needed: the hit lies outside the stack, and the variable's name stands directly
  // before it. A bare copy of the password elsewhere still counts.
  return mapping.find("[stack]") == std::string::npos && before.ends_with("PLIVEX_PASSWORD=");
#else
  (void)mapping;
  (void)before;
  return false;
#endif
}

}  // namespace

std::vector<std::string> screen_rows(const PtySession& session) {
  std::vector<std::string> lines;
  std::istringstream in(session.screen());
  for (std::string line; std::getline(in, line);) {
    // For a row of blanks find_last_not_of() gives npos, and npos + 1 wraps to 0, which leaves an
    // empty string.
    lines.push_back(line.substr(0, line.find_last_not_of(' ') + 1));
  }
  return lines;
}

// Only standard output is returned, and the exit status is not: a snippet that fails gives
// whatever it had printed by then, perhaps nothing.
std::string python_output(const std::string& snippet, const std::filesystem::path& path) {
  const std::string command =
      "/usr/bin/python3 -c " + shell_quoted(snippet) + " " + shell_quoted(path.string());
  std::string out;
  if (FILE* pipe = ::popen(command.c_str(), "r")) {
    char buffer[4096];
    for (std::size_t count; (count = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
      out.append(buffer, count);
    }
    ::pclose(pipe);
  }
  return out;
}

std::string find_in_memory(pid_t pid, std::string_view needle, std::size_t max_region) {
  std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
  const int mem = ::open(("/proc/" + std::to_string(pid) + "/mem").c_str(), O_RDONLY | O_CLOEXEC);
  if (mem < 0) {
    // The message takes the place of the hits, so a caller that expects an empty result fails
    // instead of passing without a search.
    return "cannot open the memory: " + std::string(std::strerror(errno));
  }
  std::string hits;
  std::string line;
  std::vector<char> buffer;
  while (std::getline(maps, line)) {
    std::istringstream fields(line);
    std::string range;
    std::string perms;
    fields >> range >> perms;
    const auto dash = range.find('-');
    // A line starts with the address range in hexadecimal: 1000-3000 gives 4096 and 12288, a
    // region of 8192 bytes.
    const auto begin = std::stoull(range.substr(0, dash), nullptr, 16);
    const auto end = std::stoull(range.substr(dash + 1), nullptr, 16);
    if (perms[0] != 'r' || end - begin > max_region || line.find("[vvar]") != std::string::npos) {
      continue;
    }
    buffer.resize(end - begin);
    // Offsets in the mem file are the process's own addresses. A region that cannot be read is
    // passed over, and a short read is searched as far as it got.
    const ssize_t count = ::pread(mem, buffer.data(), buffer.size(), static_cast<off_t>(begin));
    if (count <= 0) {
      continue;
    }
    const std::string_view region(buffer.data(), static_cast<std::size_t>(count));
    for (auto at = region.find(needle); at != std::string_view::npos;
         at = region.find(needle, at + 1)) {
      if (!sanitizer_copy_of_environment(line, region.substr(0, at))) {
        hits += line + " +" + std::to_string(at) + "\n";
      }
    }
  }
  ::close(mem);
  return hits;
}

void expect_no_copy_in_memory(const PtySession& plivex, std::string_view password) {
  const int mem =
      ::open(("/proc/" + std::to_string(plivex.pid()) + "/mem").c_str(), O_RDONLY | O_CLOEXEC);
  // Root can open the file whatever the process's settings, so a refused open proves something
  // only for an ordinary user.
  if (::geteuid() != 0) {
    EXPECT_LT(mem, 0) << "a process of the same user can read plivex's memory";
  } else {
    ASSERT_GE(mem, 0);
    EXPECT_EQ(find_in_memory(plivex.pid(), password, std::size_t{1} << 30), "");
  }
  if (mem >= 0) {
    ::close(mem);
  }
}

}  // namespace plivex::testing

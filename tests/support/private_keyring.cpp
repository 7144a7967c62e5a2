// SPDX-License-Identifier: MIT
#include "support/private_keyring.hpp"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace plivex::testing {
namespace {

// Runs inside the private session. The daemon that --unlock starts is asked
// onto the bus at once (StartServiceByName finds it through its control
// socket), so that it ends with the bus; its process id is kept for the
// case where it does not. The bus address is written last, as the sign that
// all is ready, and `cat` keeps the session open until the test closes its
// input.
constexpr const char* k_session_script = R"(set -e
printf '%s' "$KEYRING_PASSWORD" | gnome-keyring-daemon --unlock --components=secrets >/dev/null
dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
  org.freedesktop.DBus.StartServiceByName string:org.freedesktop.secrets uint32:0 >/dev/null
dbus-send --session --print-reply=literal --dest=org.freedesktop.DBus /org/freedesktop/DBus \
  org.freedesktop.DBus.GetConnectionUnixProcessID string:org.freedesktop.secrets >"$1/daemon.pid"
printf '%s\n' "$DBUS_SESSION_BUS_ADDRESS" >"$1/bus.tmp"
mv "$1/bus.tmp" "$1/bus"
exec cat >/dev/null
)";

// A session bus that can start no service: no service folders.
constexpr const char* k_bare_bus_config = R"(<!DOCTYPE busconfig PUBLIC
 "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:tmpdir=/tmp</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
)";

// Publishes the bus address only. No daemon.pid is written, so m_daemon keeps its -1 and the
// destructor has no daemon to wait for. The address is written under another name and then
// renamed, so the constructor, which polls for "bus", cannot read it half written.
constexpr const char* k_bare_session_script = R"(set -e
printf '%s\n' "$DBUS_SESSION_BUS_ADDRESS" >"$1/bus.tmp"
mv "$1/bus.tmp" "$1/bus"
exec cat >/dev/null
)";

// Bounds the constructor's wait for the "bus" file.
constexpr std::chrono::seconds k_start_wait{20};

// Builds the null-terminated array that posix_spawn expects. The pointers lead into `texts`, which
// must therefore outlive the result and stay unchanged while it is used.
std::vector<char*> pointers(std::vector<std::string>& texts) {
  std::vector<char*> result;
  for (auto& text : texts) {
    result.push_back(text.data());
  }
  result.push_back(nullptr);
  return result;
}

std::vector<std::string> as_variables(const std::map<std::string, std::string>& environment) {
  std::vector<std::string> variables;
  for (const auto& [name, value] : environment) {
    variables.push_back(name + "=" + value);
  }
  return variables;
}

// Whether process `pid` still runs: an ended one whose parent has gone may
// linger unreaped, as a zombie, where nothing reaps orphans.
bool running(pid_t pid) {
  // The state is the third field: "4242 (gnome-keyring-d) S ..." counts as running, the same line
  // with Z does not. Text with fewer than three fields counts as ended.
  std::istringstream stat(read_file("/proc/" + std::to_string(pid) + "/stat"));
  std::string id;
  std::string name;
  std::string state;
  // The name is in parentheses and holds no space for the daemon.
  return static_cast<bool>(stat >> id >> name >> state) && state != "Z";
}

std::string trimmed(std::string text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) {
    text.pop_back();
  }
  return text;
}

}  // namespace

// Starts dbus-run-session with one of the two scripts and returns once that script has published
// its bus address. Which script runs depends on `offers`; the rest of the start is the same for
// both.
PrivateKeyring::PrivateKeyring(Offers offers) {
  // Both folders must be there before the session starts, as environment() names them. A runtime
  // folder is expected to be open to its owner alone.
  for (const char* folder : {"home", "run"}) {
    std::filesystem::create_directory(m_dir / folder);
    std::filesystem::permissions(m_dir / folder, std::filesystem::perms::owner_all);
  }
  auto environment = this->environment();
  // No bus address goes in: dbus-run-session sets this variable itself, to the address of the bus
  // it starts.
  environment.erase("DBUS_SESSION_BUS_ADDRESS");
  // Only the session gets this variable. run() builds its variables from environment() again, so
  // the tools started later do not see it.
  environment["KEYRING_PASSWORD"] = "keyring-of-the-test";
  std::vector<std::string> variables = as_variables(environment);
  std::vector<std::string> arguments{"/usr/bin/dbus-run-session"};
  if (offers == Offers::nothing) {
    write_file(m_dir / "bus.conf", k_bare_bus_config);
    arguments.push_back("--config-file=" + (m_dir / "bus.conf").string());
  }
  // After `sh -c SCRIPT`, the next argument becomes $0 and the one after it $1. The extra "sh" is
  // thus needed for the scripts to find the temporary folder in $1.
  for (const std::string& argument :
       {std::string("--"), std::string("/bin/sh"), std::string("-c"),
        std::string(offers == Offers::nothing ? k_bare_session_script : k_session_script),
        std::string("sh"), m_dir.path().string()}) {
    arguments.push_back(argument);
  }
  int input[2];
  // Close-on-exec keeps the write end out of the session. If `cat` inherited it, it would hold its
  // own input open and never see the end of it.
  if (pipe2(input, O_CLOEXEC) != 0) {
    throw std::runtime_error("pipe failed");
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The copy made by dup2 does not carry the close-on-exec flag, so standard input survives the
  // exec while both original descriptors are closed.
  posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, (m_dir / "bus.log").c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0600);
  // posix_spawn does not search PATH, hence the full path in arguments[0]. The two pointer arrays
  // are temporaries that last until the call returns.
  const int spawned = posix_spawn(&m_session, arguments[0].c_str(), &actions, nullptr,
                                  pointers(arguments).data(), pointers(variables).data());
  posix_spawn_file_actions_destroy(&actions);
  ::close(input[0]);
  m_session_input = input[1];
  // posix_spawn returns the error number itself; zero means that the process was started.
  if (spawned != 0) {
    throw std::runtime_error("cannot start dbus-run-session: install dbus-daemon");
  }
  const auto deadline = std::chrono::steady_clock::now() + k_start_wait;
  while (!std::filesystem::exists(m_dir / "bus")) {
    int status = 0;
    // waitpid returns 0 while the session runs, so a match means it ended without publishing an
    // address, for instance because `set -e` stopped the script at a failing command. Testing this
    // in each round reports such a failure at once, not after the full wait.
    if (::waitpid(m_session, &status, WNOHANG) == m_session) {
      m_session = -1;
      throw std::runtime_error("the private keyring did not start (is gnome-keyring installed?): " +
                               bus_log());
    }
    if (std::chrono::steady_clock::now() > deadline) {
      throw std::runtime_error("the private keyring did not start in time: " + bus_log());
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  m_bus_address = trimmed(read_file(m_dir / "bus"));
  // Only the keyring's script leaves it.
  std::istringstream pid(read_file(m_dir / "daemon.pid"));
  std::string word;
  // dbus-send prints the type before the value, as in "uint32 4242". "uint32" begins with a letter
  // and is skipped; "4242" begins with a digit and is taken as the process id.
  while (pid >> word) {
    if (std::isdigit(static_cast<unsigned char>(word.front())) != 0) {
      m_daemon = static_cast<pid_t>(std::stol(word));
    }
  }
}

// The order matters: the session lasts as long as `cat` has an open input, so waiting for it
// before closing that input would block forever.
PrivateKeyring::~PrivateKeyring() {
  // Ends `cat`, then the session, whose bus takes the daemon with it.
  ::close(m_session_input);
  if (m_session > 0) {
    int status = 0;
    ::waitpid(m_session, &status, 0);
  }
  // The daemon is no child of ours: it is ended by its id if it outlived the bus.
  if (m_daemon > 0) {
    // Gives the daemon about a second, 100 rounds of 10 ms, to follow the bus before it is sent a
    // signal.
    for (int attempt = 0; attempt < 100 && running(m_daemon); ++attempt) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (running(m_daemon)) {
      ::kill(m_daemon, SIGTERM);
    }
  }
}

// This is the whole environment of the programs started here, not an addition to the test's own,
// so nothing set in the developer's shell reaches them.
std::map<std::string, std::string> PrivateKeyring::environment() const {
  std::map<std::string, std::string> environment{
      {"PATH", "/usr/bin:/bin"},
      {"HOME", (m_dir / "home").string()},
      {"XDG_RUNTIME_DIR", (m_dir / "run").string()},
      {"XDG_DATA_HOME", (m_dir / "home").string() + "/.local/share"},
      {"XDG_CONFIG_HOME", (m_dir / "home").string() + "/.config"},
  };
  // Empty until the constructor has read the address, which is why the session itself is started
  // without one.
  if (!m_bus_address.empty()) {
    environment["DBUS_SESSION_BUS_ADDRESS"] = m_bus_address;
  }
  return environment;
}

// Input and output go through files, so a program cannot stall on a full pipe while this waits for
// it to end. The file names are the same for each run, so two runs on one object must not overlap.
// Standard error is not redirected and goes where the test's own goes.
ToolRun PrivateKeyring::run(std::vector<std::string> command, const std::string& input) const {
  std::vector<std::string> variables = as_variables(environment());
  const auto input_file = m_dir / "tool.in";
  const auto output_file = m_dir / "tool.out";
  write_file(input_file, input);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, input_file.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output_file.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0600);
  pid_t pid = -1;
  const int spawned = posix_spawn(&pid, command[0].c_str(), &actions, nullptr,
                                  pointers(command).data(), pointers(variables).data());
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) {
    throw std::runtime_error("cannot start " + command[0] + ": run scripts/install-deps");
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  // A program that exits with 3 gives 3; one ended by SIGTERM, signal 15, gives 128 + 15 = 143.
  return ToolRun{WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status),
                 read_file(output_file)};
}

ToolRun PrivateKeyring::secret_tool(const std::vector<std::string>& arguments,
                                    const std::string& input) const {
  std::vector<std::string> command{"/usr/bin/secret-tool"};
  command.insert(command.end(), arguments.begin(), arguments.end());
  return run(std::move(command), input);
}

// Calls the service's Lock method on the login collection. With --print-reply, dbus-send waits for
// the answer and fails on an error reply, so the exit code tells whether the call was accepted.
void PrivateKeyring::lock() const {
  const ToolRun locked =
      run({"/usr/bin/dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.secrets",
           "/org/freedesktop/secrets", "org.freedesktop.Secret.Service.Lock",
           "array:objpath:/org/freedesktop/secrets/collection/login"},
          "");
  if (locked.exit_code != 0) {
    throw std::runtime_error("cannot lock the private keyring");
  }
}

// The session's whole standard error goes to this file, so messages from failing commands in the
// script appear beside those of the bus.
std::string PrivateKeyring::bus_log() const { return read_file(m_dir / "bus.log"); }

SilentBus::SilentBus() : m_fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
  const auto path = m_dir / "bus";
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // The structure is zeroed and its last byte is never copied over, so the path stays
  // null-terminated.
  std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
  // Connections wait in the backlog, accepted by the kernel and never answered.
  if (m_fd < 0 || ::bind(m_fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(m_fd, 16) != 0) {
    throw std::runtime_error("cannot listen on " + path.string());
  }
  m_address = "unix:path=" + path.string();
}

SilentBus::~SilentBus() { ::close(m_fd); }

}  // namespace plivex::testing

// SPDX-License-Identifier: MIT
#include "support/child_process.hpp"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "support/temp_dir.hpp"

// Runs helper programs for tests: a child is spawned with its output going to a file, that file is
// polled for the port the child announces, and the child is ended and reaped by its pid. The file
// is the only way back from child to test, so start_process and printed_port must be given the
// same path.
extern char** environ;

namespace plivex::testing {

pid_t start_process(const std::vector<std::string>& argv, const std::filesystem::path& output) {
  // posix_spawn takes mutable char pointers, so they point into this copy, which must outlive the
  // call.
  std::vector<std::string> words = argv;
  std::vector<char*> pointers;
  for (auto& word : words) {
    pointers.push_back(word.data());
  }
  pointers.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  // Comes after the open of descriptor 1, so that errors land in the same file.
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  pid_t pid = -1;
  const int spawned =
      posix_spawn(&pid, pointers[0], &actions, nullptr, pointers.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) {
    throw std::runtime_error("cannot start " + argv.at(0));
  }
  return pid;
}

void stop_process(pid_t pid) {
  // Skips -1, the pid of a process never started; kill would take it as every process.
  if (pid > 0) {
    ::kill(pid, SIGTERM);
    int status = 0;
    ::waitpid(pid, &status, 0);
  }
}

int printed_port(const std::filesystem::path& output) {
  for (int attempt = 0; attempt < 400; ++attempt) {
    // Read afresh each time, since the child may still be writing: 400 tries 25 ms apart make the
    // ten seconds.
    std::istringstream words(read_file(output));
    std::string word;
    int port = 0;
    while (words >> word) {
      if (word == "PORT" && words >> port) {
        return port;
      }
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
  }
  return 0;
}

}  // namespace plivex::testing

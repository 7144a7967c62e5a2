// SPDX-License-Identifier: MIT
// run_timed: runs a command many times, one after another, and prints one
// JSON line with each run's wall time, CPU time (user + system), peak RSS and
// exit status. The timing wraps fork, exec and wait, as a shell's would.
//
// usage: run_timed [--runs N] [--warmup N] [--stdin FILE] [--stdout FILE]
//                  [--cwd DIR] -- PROGRAM [ARG...]
// stdin is /dev/null unless given (opened afresh for each run); stdout and
// stderr go to /dev/null, except that --stdout keeps the last run's stdout.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

namespace {

struct Options {
  int runs = 10;
  int warmup = 1;
  std::string stdin_file = "/dev/null";
  std::string stdout_file;
  std::string cwd;
  std::vector<char*> command;
};

struct Run {
  double wall_ms = 0;
  double cpu_ms = 0;
  long maxrss_kb = 0;
  int status = 0;
};

double now_ms() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) * 1e-6;
}

double to_ms(const timeval& time) {
  return static_cast<double>(time.tv_sec) * 1e3 + static_cast<double>(time.tv_usec) * 1e-3;
}

bool parse(int argc, char** argv, Options& options) {
  int i = 1;
  for (; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--") {
      ++i;
      break;
    }
    if (i + 1 >= argc) {
      return false;
    }
    const char* value = argv[++i];
    if (arg == "--runs") {
      options.runs = std::atoi(value);
    } else if (arg == "--warmup") {
      options.warmup = std::atoi(value);
    } else if (arg == "--stdin") {
      options.stdin_file = value;
    } else if (arg == "--stdout") {
      options.stdout_file = value;
    } else if (arg == "--cwd") {
      options.cwd = value;
    } else {
      return false;
    }
  }
  for (; i < argc; ++i) {
    options.command.push_back(argv[i]);
  }
  options.command.push_back(nullptr);
  return options.command.size() > 1 && options.runs > 0 && options.warmup >= 0;
}

// Only async-signal-safe calls between fork and exec.
[[noreturn]] void exec_child(const Options& options, bool keep_stdout) {
  const int in = open(options.stdin_file.c_str(), O_RDONLY);
  const int null_out = open("/dev/null", O_WRONLY);
  const int out = keep_stdout
                      ? open(options.stdout_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644)
                      : null_out;
  // Files are named relative to where run_timed was started.
  if (in < 0 || null_out < 0 || out < 0 ||
      (!options.cwd.empty() && chdir(options.cwd.c_str()) != 0)) {
    _exit(126);
  }
  dup2(in, STDIN_FILENO);
  dup2(out, STDOUT_FILENO);
  dup2(null_out, STDERR_FILENO);
  execvp(options.command[0], options.command.data());
  _exit(127);
}

Run run_once(const Options& options, bool keep_stdout) {
  Run run;
  const double start = now_ms();
  const pid_t pid = fork();
  if (pid < 0) {
    std::perror("run_timed: fork");
    std::exit(1);
  }
  if (pid == 0) {
    exec_child(options, keep_stdout);
  }
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) < 0) {
    std::perror("run_timed: wait4");
    std::exit(1);
  }
  run.wall_ms = now_ms() - start;
  run.cpu_ms = to_ms(usage.ru_utime) + to_ms(usage.ru_stime);
  run.maxrss_kb = usage.ru_maxrss;
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return run;
}

void print_list(const char* name, const std::vector<Run>& runs, auto field, bool last) {
  std::printf("\"%s\":[", name);
  for (std::size_t i = 0; i < runs.size(); ++i) {
    std::printf(i == 0 ? "%s" : ",%s", std::to_string(field(runs[i])).c_str());
  }
  std::printf(last ? "]" : "],");
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!parse(argc, argv, options)) {
    std::fputs(
        "usage: run_timed [--runs N] [--warmup N] [--stdin FILE] [--stdout FILE] [--cwd DIR] "
        "-- PROGRAM [ARG...]\n",
        stderr);
    return 2;
  }
  for (int i = 0; i < options.warmup; ++i) {
    run_once(options, false);
  }
  std::vector<Run> runs;
  for (int i = 0; i < options.runs; ++i) {
    runs.push_back(run_once(options, !options.stdout_file.empty() && i + 1 == options.runs));
  }
  std::printf("{");
  print_list("wall_ms", runs, [](const Run& r) { return r.wall_ms; }, false);
  print_list("cpu_ms", runs, [](const Run& r) { return r.cpu_ms; }, false);
  print_list("maxrss_kb", runs, [](const Run& r) { return r.maxrss_kb; }, false);
  print_list("status", runs, [](const Run& r) { return r.status; }, true);
  std::printf("}\n");
  return 0;
}

// SPDX-License-Identifier: MIT
// fake_plivex: the fake Plivex service as a process, for demos and terminal
// tests. Prints "PORT <n>" and "CA <path>" once listening. --key-out also
// writes the certificate's private key, for a front server in benchmarks.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <thread>

#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

#include "fake_plivex_service.hpp"

namespace {

using plivex::fake::FakePlivexService;
using plivex::fake::LoggedRequest;

// Runs the fake service as a process until it is told to stop. The command line becomes an Options
// value, from which the scenario is loaded and the service built; the certificate is on disk
// before the port is announced. The main thread then sleeps in sigwait, and SIGINT, SIGTERM or, if
// asked for, the end of standard input all lead to the same orderly stop. Failures are thrown as
// exceptions and reported in main.
constexpr const char* k_usage =
    "usage: fake_plivex [--port N] [--cert-out FILE] [--key-out FILE] [--scenario FILE]\n"
    "                   [--log FILE] [--today YYYY-MM-DD] [--exit-on-eof]\n";

// An empty path means that the option was not given; port 0 lets the system choose a free port.
struct Options {
  int port = 0;
  std::string cert_out;
  std::string key_out;
  std::string scenario_file;
  std::string log_file;
  std::optional<std::string> today;
  bool exit_on_eof = false;
};

// Gives nothing for an unknown argument and also for a value option that comes last, since
// has_value is then false and the chain falls through to the end. A repeated option keeps its last
// value.
std::optional<Options> parse_options(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool has_value = i + 1 < argc;
    if (arg == "--exit-on-eof") {
      options.exit_on_eof = true;
    } else if (arg == "--port" && has_value) {
      options.port = std::atoi(argv[++i]);
    } else if (arg == "--cert-out" && has_value) {
      options.cert_out = argv[++i];
    } else if (arg == "--key-out" && has_value) {
      options.key_out = argv[++i];
    } else if (arg == "--scenario" && has_value) {
      options.scenario_file = argv[++i];
    } else if (arg == "--log" && has_value) {
      options.log_file = argv[++i];
    } else if (arg == "--today" && has_value) {
      options.today = argv[++i];
    } else {
      return std::nullopt;
    }
  }
  return options;
}

// The C fields count years from 1900 and months from 0: 126 and 2 become March 2026.
std::chrono::year_month_day local_today() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return std::chrono::year_month_day{std::chrono::year(local.tm_year + 1900),
                                     std::chrono::month(static_cast<unsigned>(local.tm_mon + 1)),
                                     std::chrono::day(static_cast<unsigned>(local.tm_mday))};
}

// The date is settled first, from --today or else the clock, because both the default scenario and
// the parser need it.
plivex::fake::Scenario load_scenario(const Options& options) {
  auto today = local_today();
  if (options.today) {
    const auto date = plivex::fake::parse_day_key(*options.today);
    if (!date) {
      throw std::runtime_error("--today must be YYYY-MM-DD");
    }
    today = *date;
  }
  if (options.scenario_file.empty()) {
    plivex::fake::Scenario scenario;
    scenario.today = today;
    return scenario;
  }
  std::ifstream in(options.scenario_file);
  if (!in) {
    throw std::runtime_error("cannot read " + options.scenario_file);
  }
  // With exceptions turned off, bad input comes back as a discarded value, so the error below can
  // name the file.
  const auto doc = nlohmann::ordered_json::parse(in, nullptr, false);
  if (doc.is_discarded()) {
    throw std::runtime_error(options.scenario_file + " is not JSON");
  }
  return plivex::fake::parse_scenario(doc, today);
}

// Returns the path written, which the caller needs when the name was made up here.
std::string write_cert(const std::string& pem, std::string path) {
  if (path.empty()) {
    // mkstemp overwrites the six X's in place, so this must be a writable array and not a pointer
    // to a literal.
    char name[] = "/tmp/fake_plivex_ca_XXXXXX";
    const int fd = mkstemp(name);
    if (fd < 0) {
      throw std::runtime_error("cannot create a temporary certificate file");
    }
    close(fd);
    path = name;
  }
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << pem;
  // Flushing here brings a failed write to light before the path is announced.
  if (!out.flush()) {
    throw std::runtime_error("cannot write " + path);
  }
  return path;
}

void write_key(const std::string& pem, const std::string& path) {
  // Readable by the owner only, as private keys are kept.
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  const bool written =
      fd >= 0 && write(fd, pem.data(), pem.size()) == static_cast<ssize_t>(pem.size());
  // Closed before the check below throws, so a failed or short write does not leak the descriptor.
  if (fd >= 0) {
    close(fd);
  }
  if (!written) {
    throw std::runtime_error("cannot write " + path);
  }
}

int run(const Options& options) {
  // Block the stop signals in every thread; the main thread takes them with sigwait.
  sigset_t stop_signals;
  sigemptyset(&stop_signals);
  sigaddset(&stop_signals, SIGINT);
  sigaddset(&stop_signals, SIGTERM);
  // New threads inherit this mask, so it must be set before the service starts any. A signal taken
  // by an unblocked thread would end the process without the clean-up at the end.
  pthread_sigmask(SIG_BLOCK, &stop_signals, nullptr);

  FakePlivexService service(load_scenario(options));
  std::ofstream log;
  if (!options.log_file.empty()) {
    log.open(options.log_file, std::ios::binary | std::ios::app);
    if (!log) {
      throw std::runtime_error("cannot write " + options.log_file);
    }
    // Set before start() so that the first request is logged too. The listener refers to the local
    // stream, which is destroyed before the service, so stop() has to run before this function
    // returns.
    service.set_request_listener([&log](const LoggedRequest& request) {
      // Requests may hold bytes that are not valid UTF-8; these are replaced, where dump would
      // otherwise throw.
      log << request.to_json().dump(-1, ' ', false,
                                    nlohmann::ordered_json::error_handler_t::replace)
          << '\n'
          << std::flush;
    });
  }
  const std::string cert_path = write_cert(service.cert_pem(), options.cert_out);
  if (!options.key_out.empty()) {
    write_key(service.key_pem(), options.key_out);
  }
  const int port = service.start(options.port);
  std::printf("PORT %d\nCA %s\n", port, cert_path.c_str());
  // Output to a pipe is buffered in full, so without this a waiting parent process would not see
  // the port.
  std::fflush(stdout);

  if (options.exit_on_eof) {
    std::thread([] {
      char buffer[256];
      while (read(STDIN_FILENO, buffer, sizeof buffer) > 0) {
      }
      // Sent to the whole process, so the signal stays pending until sigwait takes it; raise()
      // would aim it at this thread alone.
      kill(getpid(), SIGTERM);
    }).detach();
  }
  int signal_number = 0;
  sigwait(&stop_signals, &signal_number);
  service.stop();
  // Only a temporary file made here is removed; a path the user chose is kept.
  if (options.cert_out.empty()) {
    std::remove(cert_path.c_str());
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // Help asked for is no usage error.
  for (int i = 1; i < argc; ++i) {
    // Looked for ahead of parsing, so help is shown even beside arguments that parse_options would
    // refuse.
    if (std::string(argv[i]) == "--help" || std::string(argv[i]) == "-h") {
      std::fputs(k_usage, stdout);
      return 0;
    }
  }
  const auto options = parse_options(argc, argv);
  if (!options) {
    std::fputs(k_usage, stderr);
    return 2;
  }
  try {
    return run(*options);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "fake_plivex: %s\n", error.what());
    return 1;
  }
}

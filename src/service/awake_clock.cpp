// SPDX-License-Identifier: MIT
#include "service/awake_clock.hpp"

#include <signal.h>
#include <time.h>

#include <atomic>
#include <cstdint>
#include <mutex>

namespace plivex::service {
namespace {

// Written by the SIGCONT handler: how many times the process was continued,
// and the steady time of the last continue, in nanoseconds.
std::atomic<std::uint64_t> g_continues{0};
std::atomic<std::int64_t> g_continued_at{0};
// A handler that was there before ours, called after it.
struct sigaction g_previous {};

std::int64_t steady_nanoseconds() {
  timespec now{};
  ::clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<std::int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

extern "C" void note_continue(int signal_number, siginfo_t* info, void* context) {
  g_continued_at.store(steady_nanoseconds());
  g_continues.fetch_add(1);
  if ((g_previous.sa_flags & SA_SIGINFO) != 0 && g_previous.sa_sigaction != nullptr) {
    g_previous.sa_sigaction(signal_number, info, context);
  } else if ((g_previous.sa_flags & SA_SIGINFO) == 0 && g_previous.sa_handler != SIG_DFL &&
             g_previous.sa_handler != SIG_IGN) {
    g_previous.sa_handler(signal_number);
  }
}

// SIGCONT's default action is to do nothing beyond continuing, so a handler
// changes nothing else; reads it interrupts are restarted.
void watch_continues() {
  struct sigaction action {};
  action.sa_sigaction = note_continue;
  action.sa_flags = SA_SIGINFO | SA_RESTART;
  sigemptyset(&action.sa_mask);
  ::sigaction(SIGCONT, &action, &g_previous);
}

class AwakeTime {
 public:
  AwakeTime() { watch_continues(); }

  Instant now() {
    std::lock_guard lock(m_mutex);
    const std::int64_t steady = steady_nanoseconds();
    const std::uint64_t continues = g_continues.load();
    if (continues != m_seen_continues) {
      m_seen_continues = continues;
      const std::int64_t stopped = g_continued_at.load() - m_last_reading;
      if (m_last_reading != 0 && stopped > 0) {
        m_stopped += stopped;
      }
    }
    m_last_reading = steady;
    return Instant(std::chrono::nanoseconds(steady - m_stopped));
  }

 private:
  std::mutex m_mutex;
  std::uint64_t m_seen_continues = 0;
  std::int64_t m_last_reading = 0;
  std::int64_t m_stopped = 0;
};

}  // namespace

Instant awake_now() {
  static AwakeTime time;
  return time.now();
}

}  // namespace plivex::service

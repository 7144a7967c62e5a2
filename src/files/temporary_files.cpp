// SPDX-License-Identifier: MIT
// The registry is a fixed table of plain characters and lock-free atomics,
// so that a signal handler can walk it.
#include "files/temporary_files.hpp"

#include <unistd.h>

#include <array>
#include <atomic>
#include <climits>
#include <cstring>
#include <filesystem>

namespace plivex::files {
namespace {

// Keeps the paths of unfinished files in numbered slots, the two arrays sharing their index, and
// unlinks them on request. A slot goes from free to busy while its path is copied, then to ready,
// and back to free when its guard is destroyed; the removal skips slots that are not ready.
constexpr std::size_t k_slots = 16;
constexpr int k_slot_free = 0;
constexpr int k_slot_busy = 1;
constexpr int k_slot_ready = 2;

std::array<std::atomic<int>, k_slots> g_slot_state{};
std::array<std::array<char, PATH_MAX>, k_slots> g_slot_path{};

}  // namespace

TemporaryFileGuard::TemporaryFileGuard(const std::string& path) : m_slot(-1) {
  std::error_code error;
  // Made absolute so that a later change of working directory does not matter.
  const std::string absolute = std::filesystem::absolute(path, error).string();
  if (error || absolute.size() >= PATH_MAX) {
    return;
  }
  for (std::size_t i = 0; i < k_slots; ++i) {
    int expected = k_slot_free;
    if (g_slot_state[i].compare_exchange_strong(expected, k_slot_busy)) {
      std::memcpy(g_slot_path[i].data(), absolute.c_str(), absolute.size() + 1);
      // Stored only after the copy, terminating zero included, so that a handler seeing `ready`
      // finds the whole path.
      g_slot_state[i].store(k_slot_ready);
      m_slot = static_cast<int>(i);
      return;
    }
  }
}

TemporaryFileGuard::~TemporaryFileGuard() {
  if (m_slot >= 0) {
    // Only the registration ends here; the file itself is left alone.
    g_slot_state[static_cast<std::size_t>(m_slot)].store(k_slot_free);
  }
}

void remove_temporary_files() {
  for (std::size_t i = 0; i < k_slots; ++i) {
    if (g_slot_state[i].load() == k_slot_ready) {
      ::unlink(g_slot_path[i].data());
    }
  }
}

}  // namespace plivex::files

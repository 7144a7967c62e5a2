// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <new>
#include <string>

namespace plivex::service {

// Overwrites `size` bytes at `data` with zeros in a way the compiler cannot
// leave out.
void wipe_memory(void* data, std::size_t size);

// Overwrites a string's whole buffer, capacity included.
void wipe(std::string& text);

// An allocator that wipes every block it gives back, so that a container
// holding a secret leaves no copy of it in freed memory, even when it grows.
template <typename T>
struct WipingAllocator {
  using value_type = T;

  WipingAllocator() noexcept = default;
  template <typename U>
  WipingAllocator(const WipingAllocator<U>&) noexcept {}  // NOLINT(google-explicit-constructor)

  T* allocate(std::size_t count) { return static_cast<T*>(::operator new(count * sizeof(T))); }
  void deallocate(T* block, std::size_t count) noexcept {
    wipe_memory(block, count * sizeof(T));
    ::operator delete(block);
  }
  template <typename U>
  bool operator==(const WipingAllocator<U>&) const noexcept {
    return true;
  }
};

// Text that may hold a password.
using SecretString = std::basic_string<char, std::char_traits<char>, WipingAllocator<char>>;

}  // namespace plivex::service

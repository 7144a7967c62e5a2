// SPDX-License-Identifier: MIT
#include "service/secret_memory.hpp"

#include <string.h>

namespace plivex::service {

// Zeroes buffers that held secrets; strings are wiped to their capacity, since older text can
// linger past size().
void wipe_memory(void* data, std::size_t size) {
  if (data != nullptr && size > 0) {
    explicit_bzero(data, size);
  }
}

void wipe(std::string& text) { wipe_memory(text.data(), text.capacity()); }

}  // namespace plivex::service

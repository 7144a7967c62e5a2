// SPDX-License-Identifier: MIT
#include "service/curl_library.hpp"

#include <dlfcn.h>
#include <malloc.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "service/secret_memory.hpp"

namespace plivex::service {
namespace {

// The soname of the libcurl we build against (libcurl4, OpenSSL flavour).
constexpr const char* k_curl_soname = "libcurl.so.4";

// libcurl's own memory, wiped as it is freed: its buffers hold the sign-in
// request with the password, and freed memory keeps what it held.
void wiping_free(void* block) {
  if (block != nullptr) {
    wipe_memory(block, ::malloc_usable_size(block));
    std::free(block);
  }
}

void* wiping_realloc(void* block, std::size_t size) {
  if (block == nullptr) {
    return std::malloc(size);
  }
  // A fresh block, so the old one can be wiped before it is given back.
  void* moved = std::malloc(size == 0 ? 1 : size);
  if (moved == nullptr) {
    return nullptr;
  }
  std::memcpy(moved, block, std::min(size, ::malloc_usable_size(block)));
  wiping_free(block);
  return moved;
}

// Blocks from this size on are mapped each on its own: an answer's body is
// given room for all it may hold at its first byte (see CurlTransfer), and
// pages of a fresh mapping that no byte reaches take no memory, while a
// mapping is handed back whole when it is freed. Left to itself, the
// allocator would raise this threshold to the size of the largest block
// freed, and then carve later bodies out of memory that earlier ones used.
constexpr int k_mapped_block_bytes = 1024 * 1024;

void* plain_malloc(std::size_t size) { return std::malloc(size); }

void* plain_calloc(std::size_t count, std::size_t size) { return std::calloc(count, size); }

char* copy_string(const char* text) {
  const std::size_t size = std::strlen(text) + 1;
  auto* copy = static_cast<char*>(std::malloc(size));
  if (copy != nullptr) {
    std::memcpy(copy, text, size);
  }
  return copy;
}

template <typename Function>
bool resolve(void* library, const char* name, Function& function) {
  void* symbol = dlsym(library, name);
  function = reinterpret_cast<Function>(symbol);
  return symbol != nullptr;
}

const CurlLibrary* load() {
  static CurlLibrary curl{};
  // Never closed: libcurl keeps global state for the life of the process.
  void* library = dlopen(k_curl_soname, RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) {
    return nullptr;
  }
  decltype(&curl_global_init_mem) global_init_mem = nullptr;
  const bool complete = resolve(library, "curl_global_init_mem", global_init_mem) &&
                        resolve(library, "curl_easy_init", curl.easy_init) &&
                        resolve(library, "curl_easy_setopt", curl.easy_setopt) &&
                        resolve(library, "curl_easy_perform", curl.easy_perform) &&
                        resolve(library, "curl_easy_getinfo", curl.easy_getinfo) &&
                        resolve(library, "curl_easy_cleanup", curl.easy_cleanup) &&
                        resolve(library, "curl_easy_strerror", curl.easy_strerror) &&
                        resolve(library, "curl_easy_pause", curl.easy_pause) &&
                        resolve(library, "curl_slist_append", curl.slist_append) &&
                        resolve(library, "curl_slist_free_all", curl.slist_free_all) &&
                        resolve(library, "curl_multi_init", curl.multi_init) &&
                        resolve(library, "curl_multi_setopt", curl.multi_setopt) &&
                        resolve(library, "curl_multi_add_handle", curl.multi_add_handle) &&
                        resolve(library, "curl_multi_remove_handle", curl.multi_remove_handle) &&
                        resolve(library, "curl_multi_perform", curl.multi_perform) &&
                        resolve(library, "curl_multi_poll", curl.multi_poll) &&
                        resolve(library, "curl_multi_info_read", curl.multi_info_read) &&
                        resolve(library, "curl_multi_cleanup", curl.multi_cleanup) &&
                        resolve(library, "curl_multi_wakeup", curl.multi_wakeup);
  resolve(library, "curl_easy_header", curl.easy_header);  // optional: Retry-After is a hint
  ::mallopt(M_MMAP_THRESHOLD, k_mapped_block_bytes);
  if (!complete || global_init_mem(CURL_GLOBAL_DEFAULT, plain_malloc, wiping_free, wiping_realloc,
                                   copy_string, plain_calloc) != CURLE_OK) {
    return nullptr;
  }
  return &curl;
}

}  // namespace

const CurlLibrary* curl_library() {
  static const CurlLibrary* const loaded = load();
  return loaded;
}

}  // namespace plivex::service

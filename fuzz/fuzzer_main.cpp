// SPDX-License-Identifier: MIT
// The one libFuzzer entry point: PLIVEX_FUZZ_TARGET names the target body to
// run (see fuzz_targets()), so the list of targets is kept in one place.
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "fuzz_targets.hpp"

namespace {

void (*g_body)(const std::uint8_t*, std::size_t) = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const char* name = std::getenv("PLIVEX_FUZZ_TARGET");
  for (const auto& target : plivex::fuzz::fuzz_targets()) {
    if (name != nullptr && target.name == name) {
      g_body = target.body;
      return 0;
    }
  }
  std::fputs("plivex_fuzzer: set PLIVEX_FUZZ_TARGET to one of:", stderr);
  for (const auto& target : plivex::fuzz::fuzz_targets()) {
    std::fprintf(stderr, " %.*s", static_cast<int>(target.name.size()), target.name.data());
  }
  std::fputs("\n", stderr);
  std::exit(2);
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return plivex::fuzz::run_fuzz_input(g_body, data, size);
}

// SPDX-License-Identifier: MIT
#include "fuzz_targets.hpp"

// Runs fuzz_key_prompter on each libFuzzer input, by way of run_fuzz_input.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return plivex::fuzz::run_fuzz_input(plivex::fuzz::fuzz_key_prompter, data, size);
}

// SPDX-License-Identifier: MIT
#include "fuzz_targets.hpp"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace plivex::fuzz {

// Throws instead of aborting, so the target's objects are destroyed on the way out and
// run_fuzz_input does the reporting.
void require(bool condition, std::string_view what) {
  if (!condition) {
    throw PropertyViolation(std::string(what));
  }
}

std::span<const FuzzTarget> fuzz_targets() {
  // Static storage keeps the returned span valid after the call. The array's count must be raised
  // with each target added, or the list does not compile.
  static constexpr std::array<FuzzTarget, 11> k_targets{{
      {"parse_plivex_date", fuzz_parse_plivex_date},
      {"render", fuzz_render},
      {"parse_dotenv", fuzz_parse_dotenv},
      {"load_config", fuzz_load_config},
      {"fold_work_days", fuzz_fold_work_days},
      {"write_json", fuzz_write_json},
      {"write_csv", fuzz_write_csv},
      {"parse_service_body", fuzz_parse_service_body},
      {"key_prompter", fuzz_key_prompter},
      {"parse_command_line", fuzz_parse_command_line},
      {"bus_traffic", fuzz_bus_traffic},
  }};
  return k_targets;
}

int run_fuzz_input(void (*body)(const std::uint8_t*, std::size_t), const std::uint8_t* data,
                   std::size_t size) {
  try {
    body(data, size);
  } catch (const PropertyViolation& violation) {
    std::fprintf(stderr, "property violated: %s\n", violation.what());
    // Aborting is what makes libFuzzer treat the input as a crash and save it. Other exception
    // types are not caught here.
    std::abort();
  }
  return 0;
}

}  // namespace plivex::fuzz

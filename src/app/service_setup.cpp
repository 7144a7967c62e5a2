// SPDX-License-Identifier: MIT
#include "app/service_setup.hpp"

#include <algorithm>
#include <string>

namespace plivex::app {

bool ServiceSetup::https() const {
  return base_url.rfind("https://", 0) == 0 && base_url.size() > 8;
}

service::FetchOptions ServiceSetup::fetch_options() const {
  service::FetchOptions options;
  options.max_parallel = max_parallel;
  return options;
}

ServiceSetup service_setup_from(const Environment& environment) {
  ServiceSetup setup;
  // PLIVEX_BASE_URL when set (for self-hosted installs, tests and the demo),
  // else the origin fixed at build time; without trailing slashes.
  setup.base_url = environment.non_empty("PLIVEX_BASE_URL").value_or(PLIVEX_DEFAULT_BASE_URL);
  while (!setup.base_url.empty() && setup.base_url.back() == '/') {
    setup.base_url.pop_back();
  }
  setup.ca_bundle = environment.non_empty("PLIVEX_CA_BUNDLE");
  setup.max_parallel = max_parallel_from(environment);
  return setup;
}

std::size_t max_parallel_from(const Environment& environment) {
  const auto text = environment.get("PLIVEX_MAX_PARALLEL");
  // Two digits at most, checked before the conversion, so std::stoul can neither throw nor
  // overflow.
  if (!text || text->empty() || text->size() > 2 ||
      !std::all_of(text->begin(), text->end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return service::k_default_max_parallel;
  }
  const auto value = static_cast<std::size_t>(std::stoul(*text));
  // Out of range falls back to the default rather than to the nearest limit: "64" gives 64 and
  // "08" gives 8, but "0" and "65" both give the default.
  if (value < 1 || value > k_max_parallel_limit) {
    return service::k_default_max_parallel;
  }
  return value;
}

}  // namespace plivex::app

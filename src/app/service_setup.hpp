// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "app/environment.hpp"
#include "service/fetch_options.hpp"

namespace plivex::app {

// The most PLIVEX_MAX_PARALLEL may ask for.
inline constexpr std::size_t k_max_parallel_limit = 64;

// Requests of a shift fetch in flight at once: PLIVEX_MAX_PARALLEL when it
// is a whole number from 1 to k_max_parallel_limit, else the default.
std::size_t max_parallel_from(const Environment& environment);

// Where the service is and how to reach it, from the environment plivex was
// started with (never from a .env file).
struct ServiceSetup {
  std::string base_url;                  // PLIVEX_BASE_URL, else the built-in origin
  std::optional<std::string> ca_bundle;  // PLIVEX_CA_BUNDLE
  std::size_t max_parallel = service::k_default_max_parallel;

  // Whether the origin is an https:// URL, the only kind plivex talks to.
  bool https() const;
  service::FetchOptions fetch_options() const;
};

ServiceSetup service_setup_from(const Environment& environment);

}  // namespace plivex::app

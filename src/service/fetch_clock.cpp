// SPDX-License-Identifier: MIT
#include "service/fetch_clock.hpp"

#include <thread>

namespace plivex::service {
namespace {

class SteadyFetchClock final : public FetchClock {
 public:
  Instant now() const override { return std::chrono::steady_clock::now(); }
  void sleep_until(Instant when) override { std::this_thread::sleep_until(when); }
};

}  // namespace

FetchClock& steady_fetch_clock() {
  static SteadyFetchClock clock;
  return clock;
}

}  // namespace plivex::service

// SPDX-License-Identifier: MIT
#include "service/fetch_clock.hpp"

#include <thread>

#include "service/awake_clock.hpp"

namespace plivex::service {
namespace {

class AwakeFetchClock final : public FetchClock {
 public:
  Instant now() const override { return awake_now(); }
  void sleep_until(Instant when) override {
    // A stop during the sleep ends it early in awake time: sleep the rest.
    for (Instant now = awake_now(); now < when; now = awake_now()) {
      std::this_thread::sleep_for(when - now);
    }
  }
};

}  // namespace

FetchClock& steady_fetch_clock() {
  static AwakeFetchClock clock;
  return clock;
}

}  // namespace plivex::service

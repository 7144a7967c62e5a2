// SPDX-License-Identifier: MIT
#pragma once

#include "service/awake_clock.hpp"

namespace plivex::service {

// The time as a fetch reads it for its deadline and back-off, and its one way
// to wait with nothing in flight: tests replace it with a clock they move.
class FetchClock {
 public:
  virtual ~FetchClock() = default;
  virtual Instant now() const = 0;
  // Returns at `when` or later.
  virtual void sleep_until(Instant when) = 0;
};

// The steady clock less the time the process spent stopped (awake_now), and
// real sleeps.
FetchClock& steady_fetch_clock();

}  // namespace plivex::service

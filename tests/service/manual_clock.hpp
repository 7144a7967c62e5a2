// SPDX-License-Identifier: MIT
#pragma once

#include "service/fetch_clock.hpp"

namespace plivex::testing {

// A fetch clock that stands still until something waits on it: sleeping
// moves it to the time asked for, at once.
class ManualClock : public service::FetchClock {
 public:
  service::Instant now() const override { return m_now; }
  void sleep_until(service::Instant when) override {
    if (when > m_now) {
      m_now = when;
    }
  }
  void advance(std::chrono::milliseconds by) { m_now += by; }
  // Time passed since the clock was made.
  std::chrono::milliseconds elapsed() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(m_now - service::Instant{});
  }

 private:
  service::Instant m_now{};
};

}  // namespace plivex::testing

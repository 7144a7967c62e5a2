// SPDX-License-Identifier: MIT
#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

#include "service/transport.hpp"

namespace plivex::bench {

// The shift responses of one fetch, generated in memory.
struct ShiftTexts {
  std::vector<std::string> bodies;  // JSON arrays, in request order
  std::size_t records = 0;
  std::size_t bytes = 0;
};

// `records` shift records shaped as the service writes them (four date-time
// forms, the three hours members, absences, non-ASCII descriptions), dated
// inside [first_day, last_day] in day order and split evenly over
// `responses` arrays.
ShiftTexts make_shift_texts(std::size_t records, std::size_t responses,
                            std::chrono::sys_days first_day, std::chrono::sys_days last_day);

// Answers the n-th request with the n-th body (status 200), as the service
// would; an empty array once the bodies run out.
class CannedTransport : public service::Transport {
 public:
  explicit CannedTransport(const std::vector<std::string>& bodies) : m_bodies(bodies) {}

  // Copies the body, as receiving it would.
  service::TransportResult send(const service::HttpRequest& request) override;

 private:
  const std::vector<std::string>& m_bodies;
  std::size_t m_next = 0;
};

}  // namespace plivex::bench

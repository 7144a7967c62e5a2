// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <vector>

#include <nlohmann/json.hpp>

namespace plivex::service {

// Most records handed over at once: a response's records are parsed and
// handed over a batch at a time, so a huge response never stands in memory
// as parsed JSON, and a batch is small enough to be folded while its records
// are still in the processor's cache.
inline constexpr std::size_t k_records_per_batch = 256;

// Receives the shift records of each response answered with 200, response by
// response in request order: batches of at most k_records_per_batch, then the
// end of the response.
class ShiftSink {
 public:
  virtual ~ShiftSink() = default;
  virtual void take(std::vector<nlohmann::ordered_json>&& records) = 0;
  // The records taken since the previous end stand when `complete`; when not,
  // the body turned out not to be a JSON array, and they are to be dropped.
  virtual void end_response(bool complete) = 0;
};

}  // namespace plivex::service

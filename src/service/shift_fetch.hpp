// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <vector>

#include "service/fetch_options.hpp"
#include "service/shift_sink.hpp"
#include "service/transport.hpp"

namespace plivex::service {

// One request of a fetch, as many tries as it takes.
struct ShiftRequest {
  HttpRequest request;
  // Sent in its place when it is answered with 401; std::nullopt: none.
  std::optional<HttpRequest> on_unauthorised;
};

// Sends `requests`, as many in flight or answered and waiting together as the
// transport carries at once (at most options.max_parallel when it is set), and
// hands the records of each to `sink` in the order of `requests`, whatever
// order they are answered in. The answers held meanwhile stay within
// options.body_budget bytes, besides the one whose turn is next (see
// BodyBudget). A request that met a passing trouble (is_transient) is sent
// again as options.retry says; everything ends by options.deadline: what has
// not been answered in full by then has failed (and is not sent if it was
// not yet), while the answers already received are still handed over. The
// time-outs of each try are set here: the stall time-out, and the time left
// to the deadline.
FetchOutcome fetch_in_order(Transport& transport, const std::vector<ShiftRequest>& requests,
                            ShiftSink& sink, const FetchOptions& options,
                            const FetchProgress& progress);

}  // namespace plivex::service

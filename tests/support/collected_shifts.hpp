// SPDX-License-Identifier: MIT
#pragma once

#include <iterator>
#include <optional>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "service/plivex_client.hpp"

namespace plivex::testing {

// Keeps the records of the responses that came whole.
class CollectingSink final : public service::ShiftSink {
 public:
  std::vector<nlohmann::ordered_json> records;

  void take(std::vector<nlohmann::ordered_json>&& batch) override {
    std::move(batch.begin(), batch.end(), std::back_inserter(m_pending));
  }
  void end_response(bool complete) override {
    if (complete) {
      std::move(m_pending.begin(), m_pending.end(), std::back_inserter(records));
    }
    m_pending.clear();
  }

 private:
  std::vector<nlohmann::ordered_json> m_pending;
};

// Every shift record the service gives for the period, response by response
// in request order, as one list; std::nullopt when the client holds no
// session token. Failed requests contribute nothing.
inline std::optional<std::vector<nlohmann::ordered_json>> collect_shifts(
    service::PlivexClient& client, calendar::LocalDateTime start, calendar::LocalDateTime end) {
  CollectingSink sink;
  if (!client.fetch_employee_actual_shifts(start, end, sink)) {
    return std::nullopt;
  }
  return std::move(sink.records);
}

}  // namespace plivex::testing

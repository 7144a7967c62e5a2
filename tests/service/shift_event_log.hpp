// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

#include "service/shift_sink.hpp"

namespace plivex::testing {

// What a fetch hands over, as lines: each batch's records, and the end of
// each response.
class ShiftEventLog final : public service::ShiftSink {
 public:
  std::vector<std::string> events;
  std::size_t ends = 0;

  void take(std::vector<nlohmann::ordered_json>&& records) override {
    events.push_back(nlohmann::ordered_json(std::move(records)).dump());
  }
  void end_response(bool complete) override {
    events.emplace_back(complete ? "end" : "end, dropped");
    ++ends;
  }
};

}  // namespace plivex::testing

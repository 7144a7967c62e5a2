// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "demo_shifts.hpp"
#include "fake_scenario.hpp"

namespace plivex::fake {

using HeaderPairs = std::vector<std::pair<std::string, std::string>>;

// One request as the fake service received it.
struct LoggedRequest {
  std::string method;
  std::string path;     // without the query
  std::string query;    // the raw text after "?", empty when none
  HeaderPairs headers;  // in name order (the server does not keep arrival order)
  std::string body;
  int connection = 0;  // serial of the connection it came on (1, 2, ...); 0 unknown

  // {"method","path","query","headers":{...},"body","connection"}, one log
  // line's worth.
  nlohmann::ordered_json to_json() const;
  // The first value of a header, by case-insensitive name; empty when absent.
  std::string header(std::string_view name) const;
  // Whether the header is present at all.
  bool has_header(std::string_view name) const;
};

struct FakeAnswer {
  int status = 200;
  std::string body;
  HeaderPairs headers;
};

// The service's behaviour without scripted rules: sign-in, token checks and
// shift data. Immutable after construction, so safe to share across threads.
class FakeResponder {
 public:
  explicit FakeResponder(Scenario scenario);

  // The rule key that applies to a request ("past/<date>" before "past"), in
  // order of preference; empty for paths the service does not have.
  std::vector<std::string> route_keys(const LoggedRequest& request) const;

  // The normal answer to a request.
  FakeAnswer answer(const LoggedRequest& request) const;

  // The normal answer with `rule` applied (status, body, extra headers, header form).
  FakeAnswer answer(const LoggedRequest& request, const RouteRule& rule) const;

  const Scenario& scenario() const { return m_scenario; }

 private:
  FakeAnswer sign_in(const LoggedRequest& request) const;
  FakeAnswer shifts(const LoggedRequest& request, bool reject_header_form) const;
  nlohmann::ordered_json profile(const std::string& email) const;

  Scenario m_scenario;
  DemoShifts m_demo;
};

// Decodes the value of a query parameter; std::nullopt when it is absent.
std::optional<std::string> query_param(const std::string& query, std::string_view name);

}  // namespace plivex::fake

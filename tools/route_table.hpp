// SPDX-License-Identifier: MIT
#pragma once

#include <map>
#include <string>
#include <vector>

#include "fake_scenario.hpp"

namespace plivex::fake {

// The scripted rules of a running fake service and how often each has been
// used, so that a rule with `times` stops applying after its first requests.
// Not thread-safe: the service guards it with its own lock.
class RouteTable {
 public:
  explicit RouteTable(std::map<std::string, RouteRule> rules = {});

  // Scripts a route afresh; its use count starts again from zero.
  void set(const std::string& key, RouteRule rule);

  // The rule for a request with these route keys (most specific first) and
  // counts its use. A rule that has used up its `times` is passed over as if
  // absent; with no rule left, an empty rule (the normal answer). `matched`,
  // when given, receives the key of the rule taken (empty for none).
  RouteRule take(const std::vector<std::string>& keys, std::string* matched = nullptr);

  // How many requests have met the rule of `key` since it was scripted.
  int uses(const std::string& key) const;

 private:
  std::map<std::string, RouteRule> m_rules;
  std::map<std::string, int> m_uses;
};

}  // namespace plivex::fake

// SPDX-License-Identifier: MIT
#include "route_table.hpp"

namespace plivex::fake {

// Holds the scripted rules and a use count per key; take tries the caller's keys in order, and set
// clears the count along with replacing the rule.
RouteTable::RouteTable(std::map<std::string, RouteRule> rules) : m_rules(std::move(rules)) {}

void RouteTable::set(const std::string& key, RouteRule rule) {
  m_rules[key] = std::move(rule);
  m_uses.erase(key);
}

RouteRule RouteTable::take(const std::vector<std::string>& keys, std::string* matched) {
  for (const auto& key : keys) {
    const auto it = m_rules.find(key);
    if (it == m_rules.end()) {
      continue;
    }
    int& uses = m_uses[key];
    // With `times` 2, counts 0 and 1 pass, and the third request goes on to the next key.
    if (it->second.times && uses >= *it->second.times) {
      continue;
    }
    ++uses;
    if (matched != nullptr) {
      *matched = key;
    }
    return it->second;
  }
  if (matched != nullptr) {
    matched->clear();
  }
  return {};
}

int RouteTable::uses(const std::string& key) const {
  const auto it = m_uses.find(key);
  return it == m_uses.end() ? 0 : it->second;
}

}  // namespace plivex::fake

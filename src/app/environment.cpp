// SPDX-License-Identifier: MIT
#include "app/environment.hpp"

#include <cstring>

extern char** environ;

namespace plivex::app {

Environment Environment::from_process() {
  Environment environment;
  for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry) {
    const char* equals = std::strchr(*entry, '=');
    if (equals != nullptr) {
      environment.m_variables.emplace(std::string(*entry, static_cast<std::size_t>(equals - *entry)),
                                      std::string(equals + 1));
    }
  }
  return environment;
}

Environment Environment::from_map(std::map<std::string, std::string> variables) {
  Environment environment;
  environment.m_variables = std::move(variables);
  return environment;
}

Environment::~Environment() {
  for (auto& [name, value] : m_variables) {
    explicit_bzero(value.data(), value.size());
  }
}

std::optional<std::string> Environment::get(const std::string& name) const {
  const auto found = m_variables.find(name);
  if (found == m_variables.end()) {
    return std::nullopt;
  }
  return found->second;
}

std::optional<std::string> Environment::non_empty(const std::string& name) const {
  auto value = get(name);
  if (value && value->empty()) {
    return std::nullopt;
  }
  return value;
}

void Environment::set_if_absent(const std::string& name, const std::string& value) {
  m_variables.emplace(name, value);
}

}  // namespace plivex::app

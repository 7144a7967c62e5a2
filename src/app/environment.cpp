// SPDX-License-Identifier: MIT
#include "app/environment.hpp"

#include <cstdlib>
#include <cstring>

extern char** environ;

namespace plivex::app {

Environment Environment::from_process() {
  Environment environment;
  environment.m_process = true;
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
  if (m_variables.emplace(name, value).second && m_process) {
    setenv(name.c_str(), value.c_str(), /*overwrite=*/0);
  }
}

}  // namespace plivex::app

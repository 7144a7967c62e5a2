// SPDX-License-Identifier: MIT
#include "app/environment.hpp"

#include <cstdlib>
#include <cstring>

// Keeps name and value pairs, copied from the process's environ or taken from a given map, and
// answers lookups from that copy alone. Only from_process sets m_of_process, which lets forget
// reach past the copy into environ itself. m_set_by_file notes which values set_if_absent added,
// and file_that_set reads it together with m_variables.
extern char** environ;

namespace plivex::app {

Environment Environment::from_process() {
  Environment environment;
  environment.m_of_process = true;
  for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry) {
    // The first '=' splits, so A=b=c gives A the value b=c. emplace keeps the first of two entries
    // with one name.
    const char* equals = std::strchr(*entry, '=');
    if (equals != nullptr) {
      environment.m_variables.emplace(
          std::string(*entry, static_cast<std::size_t>(equals - *entry)), std::string(equals + 1));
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
    // A plain memset just before the memory is freed could be optimised away; explicit_bzero is
    // not.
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

bool Environment::has_non_empty(const std::string& name) const {
  const auto found = m_variables.find(name);
  return found != m_variables.end() && !found->second.empty();
}

void Environment::forget(const std::string& name) {
  if (const auto found = m_variables.find(name); found != m_variables.end()) {
    explicit_bzero(found->second.data(), found->second.size());
    m_variables.erase(found);
  }
  if (!m_of_process) {
    return;
  }
  // The block the process started with (or a setenv copy) is ordinary
  // memory, and /proc/<pid>/environ shows what it holds now.
  for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry) {
    // PLIVEX_PASSWORD has 15 characters, so index 15 must be '='; a longer name that begins the
    // same does not match.
    if (std::strncmp(*entry, name.c_str(), name.size()) == 0 && (*entry)[name.size()] == '=') {
      char* value = *entry + name.size() + 1;
      // Must come before unsetenv, which drops the entry from environ without clearing its text.
      explicit_bzero(value, std::strlen(value));
    }
  }
  ::unsetenv(name.c_str());
}

void Environment::set_if_absent(const std::string& name, const std::string& value,
                                const std::filesystem::path& file) {
  // A variable set to an empty value counts as present, so neither value nor file changes.
  if (m_variables.emplace(name, value).second) {
    m_set_by_file[name] = file;
  }
}

std::optional<std::filesystem::path> Environment::file_that_set(const std::string& name) const {
  const auto found = m_set_by_file.find(name);
  // forget leaves the name in m_set_by_file, so the variable itself must still exist.
  if (found == m_set_by_file.end() || !m_variables.contains(name)) {
    return std::nullopt;
  }
  return found->second;
}

}  // namespace plivex::app

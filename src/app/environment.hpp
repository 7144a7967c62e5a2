// SPDX-License-Identifier: MIT
#pragma once

#include <map>
#include <optional>
#include <string>

namespace plivex::app {

// The process environment, read once at start-up and handed down, so nothing
// below main reads getenv(). Kept in step with the real environment when
// variables are added, since libcurl reads its proxy settings from there.
class Environment {
 public:
  // A snapshot of the process environment.
  static Environment from_process();
  // An environment holding only the given variables; changes stay in memory.
  static Environment from_map(std::map<std::string, std::string> variables);

  // The variable's value; std::nullopt when unset.
  std::optional<std::string> get(const std::string& name) const;
  // The variable's value when set to a non-empty text.
  std::optional<std::string> non_empty(const std::string& name) const;
  // Sets a variable unless it is set already (the environment wins).
  void set_if_absent(const std::string& name, const std::string& value);

 private:
  std::map<std::string, std::string> m_variables;
  bool m_process = false;
};

}  // namespace plivex::app

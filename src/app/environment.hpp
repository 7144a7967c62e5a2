// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace plivex::app {

// The variables that carry the credentials.
inline constexpr const char* k_email_variable = "PLIVEX_EMAIL";
inline constexpr const char* k_password_variable = "PLIVEX_PASSWORD";

// The process environment, read once at start-up and handed down, so nothing
// below main reads getenv(). Values added later (from a .env file) stay in
// this snapshot and never reach the real environment, where libraries would
// find them.
class Environment {
 public:
  // A snapshot of the process environment.
  static Environment from_process();
  // An environment holding only the given variables.
  static Environment from_map(std::map<std::string, std::string> variables);

  Environment(const Environment&) = delete;
  Environment& operator=(const Environment&) = delete;
  Environment(Environment&&) = default;
  Environment& operator=(Environment&&) = default;
  // Wipes the values, which may hold the password.
  ~Environment();

  // The variable's value; std::nullopt when unset.
  std::optional<std::string> get(const std::string& name) const;
  // The variable's value when set to a non-empty text.
  std::optional<std::string> non_empty(const std::string& name) const;
  // Whether the variable is set to a non-empty text; copies nothing.
  bool has_non_empty(const std::string& name) const;
  // Sets a variable, read from `file` (a .env), unless it is set already
  // (the environment wins).
  void set_if_absent(const std::string& name, const std::string& value,
                     const std::filesystem::path& file);
  // The file that set the variable, when one did rather than the process
  // environment.
  std::optional<std::filesystem::path> file_that_set(const std::string& name) const;
  // Wipes the variable's value and drops it: from this snapshot and, for a
  // snapshot of the process environment, from the process's own environment
  // block too. For the password, once signing in no longer needs it.
  void forget(const std::string& name);

 private:
  Environment() = default;

  std::map<std::string, std::string> m_variables;
  std::map<std::string, std::filesystem::path> m_set_by_file;
  bool m_of_process = false;
};

}  // namespace plivex::app

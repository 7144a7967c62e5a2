// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>

#include "app/command_line.hpp"

namespace CLI {
class App;
}

namespace plivex::app {

// The help of what counts against the contract (summary and balance), and
// of the balance.
std::string contract_help();
std::string balance_help();

// Reads --target's value into `line`; the usage error when it is not a
// number of hours from 0 to 168.
std::optional<std::string> read_target_option(const std::string& text, CommandLine& line);

// The options of the commands that count against the contract: summary's
// --holidays, and the balance and config commands with theirs.
class ContractOptionsLine {
 public:
  // Adds --holidays to `summary`, and the balance and config commands to `app`.
  void add_to(CLI::App& app, CLI::App& summary);

  CLI::App* balance() const { return m_balance; }
  CLI::App* config() const { return m_config; }

  // Reads summary's --holidays into `line`; the usage error, if any.
  std::optional<std::string> read_summary(CommandLine& line) const;
  // Reads the balance's options into `line`, `now` being the time of
  // invocation; the usage error, if any.
  std::optional<std::string> read_balance(CommandLine& line, calendar::LocalDateTime now) const;
  // Reads the config command's options into `line`.
  void read_config(CommandLine& line) const;

 private:
  CLI::App* m_summary = nullptr;
  CLI::App* m_balance = nullptr;
  CLI::App* m_config = nullptr;
  std::string m_summary_holidays;
  std::string m_holidays;
  std::string m_as_of;
  std::string m_target;
  std::string m_balance_format = "text";
  std::string m_config_format = "text";
  bool m_allow_partial = false;
};

}  // namespace plivex::app

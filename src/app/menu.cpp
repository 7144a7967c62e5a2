// SPDX-License-Identifier: MIT
#include "app/menu.hpp"

#include <algorithm>
#include <cctype>

#include "config/shell.hpp"
#include "report/export.hpp"
#include "report/report.hpp"
#include "service/plivex_client.hpp"

namespace plivex::app {
namespace {

constexpr const char* k_calculate = "Calculate actual work days";
constexpr const char* k_export = "Export hours worked";
constexpr const char* k_profile = "Show profile info";
constexpr const char* k_switch_theme = "Switch UI Theme";
constexpr const char* k_leave = "Logout and Exit";

constexpr const char* k_token_mask = "********";

// Whether a member holds a token by its name: "SessionToken", "securitytoken",
// "Token" and the like, in any case.
bool names_a_token(std::string_view name) {
  constexpr std::string_view k_suffix = "token";
  if (name.size() < k_suffix.size()) {
    return false;
  }
  const auto tail = name.substr(name.size() - k_suffix.size());
  return std::equal(tail.begin(), tail.end(), k_suffix.begin(), [](char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) == b;
  });
}

// Masks the token members at any depth; the service's bodies nest at most a
// few dozen levels (deeper ones are refused), so recursion is safe.
void mask_tokens(nlohmann::ordered_json& value) {
  if (value.is_object()) {
    for (auto& [name, member] : value.items()) {
      if (names_a_token(name)) {
        member = k_token_mask;
      } else {
        mask_tokens(member);
      }
    }
  } else if (value.is_array()) {
    for (auto& element : value) {
      mask_tokens(element);
    }
  }
}

void switch_theme(config::Shell& shell) {
  const std::string next(shell.retro() ? config::NORMAL_THEME : config::RETRO_THEME);
  const auto save_error = config::apply_theme(shell, next);
  std::string shown = next;
  std::transform(shown.begin(), shown.end(), shown.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  shell.console.print("[success]UI THEME SET TO: {}[/success]", {shown});
  if (save_error) {
    shell.console.print("[warning]WARNING: THEME NOT SAVED: {}[/warning]", {*save_error});
  }
}

}  // namespace

const std::vector<std::string>& menu_choices() {
  static const std::vector<std::string> choices{k_calculate, k_export, k_profile, k_switch_theme,
                                                k_leave};
  return choices;
}

nlohmann::ordered_json masked_profile(const nlohmann::ordered_json& user_info) {
  nlohmann::ordered_json profile = user_info;
  mask_tokens(profile);
  return profile;
}

void menu(service::PlivexClient& client, config::Shell& shell) {
  while (true) {
    const auto choice = shell.prompter.select(
        shell.themed("SELECT ACTION:", "What would you like to do?"), menu_choices(),
        shell.prompt_style());
    if (choice == k_calculate) {
      report::calculate_checkins(client, shell);
    } else if (choice == k_export) {
      report::export_worked_hours(client, shell);
    } else if (choice == k_profile) {
      shell.console.print_json(masked_profile(client.user_info));
    } else if (choice == k_switch_theme) {
      switch_theme(shell);
    } else {
      shell.console.print(shell.themed("[highlight]SYSTEM SHUTDOWN...[/highlight]", "Exiting..."));
      return;
    }
  }
}

}  // namespace plivex::app

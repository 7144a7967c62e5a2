// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>

#include "calendar/local_date_time.hpp"
#include "contract/country.hpp"
#include "report/export_format.hpp"
#include "workdays/buckets.hpp"
#include "workdays/period.hpp"

namespace plivex::app {

// What plivex can be asked to do, in the dialogue's menu or as a command.
enum class ActionId {
  report,
  export_days,
  summary,
  shifts,
  profile,
  switch_theme,
  leave,
  login,
  logout,
  balance,
  config,
  help,
};

// One action to perform, as the command line gave it or the dialogue asked
// for it. What the action does not take stays as it is.
struct Request {
  ActionId action = ActionId::report;
  // The period named, at the time of invocation (a preset's, or the days
  // from --from's first to --to's last, midnights); last-30-days by default.
  workdays::Period period{};
  // The format; none: asked for once the days are in (the dialogue's export).
  std::optional<report::ExportFormat> format = std::nullopt;
  // The file; "-" is standard output. None: standard output or the screen,
  // or, for an action that writes a file, its default name (a command) or
  // asked for once the days are in (the dialogue).
  std::optional<std::string> output = std::nullopt;
  // The grouping; none: by the period's length, or asked for in the dialogue.
  std::optional<workdays::Grouping> grouping = std::nullopt;
  // Hours a week to measure against; none: the settings'.
  std::optional<double> weekly_target = std::nullopt;
  // Whose public holidays are days off (nullptr: none); none: the settings'.
  std::optional<const contract::Country*> holidays = std::nullopt;
  // The balance's last day; none: yesterday.
  std::optional<calendar::Date> as_of = std::nullopt;
  std::optional<std::string> email = std::nullopt;  // logout: only this account's password
  bool status = false;  // login: where the credentials would come from, instead
  // Whether what arrived is written even when some requests failed.
  bool allow_partial = false;
  // Whether a period without a worked day ends at its warning, as in the
  // dialogue, rather than writing the empty shape a script expects.
  bool stop_when_empty = false;
  // Whether a summary measured against a target ends with the running
  // balance, as the dialogue's does.
  bool ends_with_balance = false;
};

}  // namespace plivex::app

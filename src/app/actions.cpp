// SPDX-License-Identifier: MIT
#include "app/actions.hpp"

#include <cstddef>

#include "app/balance_command.hpp"
#include "app/compose_shifts.hpp"
#include "app/compose_summary.hpp"
#include "app/compose_worked_days.hpp"
#include "app/exit_status.hpp"
#include "app/keyring_commands.hpp"
#include "app/messages.hpp"
#include "app/show_config.hpp"
#include "app/show_profile.hpp"
#include "app/switch_theme.hpp"
#include "tables/table_rows.hpp"

namespace plivex::app {
namespace {

using report::ExportFormat;

// Takes::formats is a span and owns nothing, so these lists stand at namespace scope, where they
// live as long as the k_actions rows that point to them.
constexpr ExportFormat k_report_formats[] = {ExportFormat::table, ExportFormat::csv,
                                             ExportFormat::json};
// The export row names no default format, so one of these has to be given or asked for.
constexpr ExportFormat k_export_formats[] = {ExportFormat::csv, ExportFormat::json,
                                             ExportFormat::xlsx};
constexpr ExportFormat k_summary_formats[] = {ExportFormat::table, ExportFormat::csv,
                                              ExportFormat::json, ExportFormat::xlsx};
// Shared by the balance and config rows: a format added here is offered by both commands, and both
// of their compose functions must be able to write it.
constexpr ExportFormat k_line_formats[] = {ExportFormat::text, ExportFormat::json};
constexpr ExportFormat k_shift_formats[] = {ExportFormat::table, ExportFormat::csv,
                                            ExportFormat::json, ExportFormat::ics};

// "Logout and Exit" says goodbye; the menu then ends.
int leave(const Request&, Session&, Messages& messages) {
  messages.say(TextId::leaving);
  return k_exit_success;
}

// Rows are filled by position: id, word, menu label, help line, takes, run, compose, prepare, exit
// statuses. Login and logout spell out two nullptrs only to reach the last field. Whatever a row's
// Takes leaves out keeps its default, so report, which names neither access nor output, needs a
// signed-in session and writes to the screen only. A row with a null run and a compose function
// goes through perform(); help has neither.
constexpr Action k_actions[] = {
    {ActionId::report, "report", TextId::menu_report, TextId::about_report,
     {.period = true,
      .fetch = true,
      .formats = k_report_formats,
      .default_format = ExportFormat::table,
      .default_format_note = TextId::report_table_note},
     nullptr, compose_worked_days},
    {ActionId::export_days, "export", TextId::menu_export, TextId::about_export,
     {.period = true, .fetch = true, .formats = k_export_formats, .output = OutputRule::file},
     nullptr, compose_worked_days},
    {ActionId::summary, "summary", TextId::menu_summary, TextId::about_summary,
     {.period = true,
      .fetch = true,
      .formats = k_summary_formats,
      .default_format = ExportFormat::table,
      .default_format_note = TextId::summary_table_note,
      .output = OutputRule::screen_or_file,
      .grouping = true,
      .target = true,
      .holidays = true},
     nullptr, compose_summary},
    {ActionId::shifts, "shifts", TextId::menu_shifts, TextId::about_shifts,
     {.period = true,
      .default_period = workdays::PeriodPreset::next_two_weeks,
      .ahead = true,
      .fetch = true,
      .fold = Fold::shifts,
      .formats = k_shift_formats,
      .default_format = ExportFormat::table,
      .default_format_note = TextId::shifts_table_note,
      .output = OutputRule::screen_or_file},
     nullptr, compose_shifts},
    {ActionId::profile, "profile", TextId::menu_profile, TextId::about_profile, {}, nullptr,
     profile_document},
    {ActionId::switch_theme, "", TextId::menu_switch_theme, TextId::menu_switch_theme,
     {.access = Access::none}, switch_theme},
    {ActionId::leave, "", TextId::menu_leave, TextId::menu_leave, {.access = Access::none},
     leave},
    {ActionId::login, "login", std::nullopt, TextId::about_login,
     {.status = true, .access = Access::own}, log_in_to_keyring, nullptr, nullptr,
     TextId::help_exit_statuses_login},
    {ActionId::logout, "logout", std::nullopt, TextId::about_logout,
     {.email = true, .access = Access::none}, log_out_of_keyring, nullptr, nullptr,
     TextId::help_exit_statuses_logout},
    {ActionId::balance, "balance", std::nullopt, TextId::about_balance,
     {.fetch = true,
      .formats = k_line_formats,
      .default_format = ExportFormat::text,
      .default_format_note = TextId::balance_format_note,
      .target = true,
      .holidays = true,
      .as_of = true},
     nullptr, compose_balance, prepare_balance},
    {ActionId::config, "config", std::nullopt, TextId::about_config,
     {.formats = k_line_formats,
      .default_format = ExportFormat::text,
      .default_format_note = TextId::config_format_note,
      .access = Access::none},
     nullptr, compose_config},
    {ActionId::help, "help", std::nullopt, TextId::about_help,
     {.command_name = true, .access = Access::none}, nullptr, nullptr, nullptr,
     TextId::help_exit_statuses_help},
};

// action_of() uses an id's value as the row's index, so a row out of place would quietly run
// another action. Checking the order here makes that a build error; a new ActionId needs its row
// at the matching position.
static_assert(tables::rows_in_order(k_actions, ActionId::help),
              "k_actions must list every ActionId once, in order");

}  // namespace

// The table is static, so the span and any pointer or reference to a row stay valid for the whole
// run.
std::span<const Action> actions() { return k_actions; }

// There is no range check: the id must be one of the enumerators, which the assertion above ties
// to their rows.
const Action& action_of(ActionId id) { return k_actions[static_cast<std::size_t>(id)]; }

// Compares the whole word, case included, so "report" finds its row while "Report" and "rep" give
// nullptr.
const Action* command_named(std::string_view word) {
  for (const Action& action : k_actions) {
    // The dialogue's own actions have an empty word. Without the first test, an empty argument
    // would match the first of them and return the switch_theme row.
    if (!action.word.empty() && action.word == word) {
      return &action;
    }
  }
  return nullptr;
}

}  // namespace plivex::app

// SPDX-License-Identifier: MIT
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace plivex::app {

// Every text the program says in its own words, by id: prompts, menu and
// list labels, spinner texts, result and warning lines, and the command
// line's help and errors. The one place a translation would replace.
enum class TextId {
  // The dialogue's questions.
  menu_question,
  period_question,
  start_date_question,
  end_date_question,
  format_question,
  file_name_question,
  grouping_question,
  email_question,
  password_question,
  // The menu's choices.
  menu_report,
  menu_export,
  menu_summary,
  menu_shifts,
  menu_profile,
  menu_switch_theme,
  menu_leave,
  // The period dialogue's choices and the groupings.
  period_last_365_days,
  period_last_30_days,
  period_this_month,
  period_this_year,
  period_custom_range,
  note_last_month,
  note_weeks,
  note_next_30_days,
  grouping_week,
  grouping_month,
  grouping_year,
  // Spinners.
  signing_in,
  fetching,
  fetching_counted,
  // Start-up and signing in.
  not_https,
  ignored_file,
  dotenv_readable,
  ignored_setting,
  ignored_calendar,
  signed_in,
  sign_in_refused,
  sign_in_failed_because,
  invalid_credentials,
  sign_in_reason,
  stored_password_used,
  no_answer_from,
  credentials_missing_no_terminal,
  credentials_missing_not_a_terminal,
  credentials_keyring_locked,
  sign_in_cancelled,
  credentials_unusable,
  credentials_unusable_reason,
  // Why credentials cannot be sent: text that is not UTF-8, a stored
  // password too long.
  the_email_address,
  the_password,
  variable_not_utf8,
  variable_from_file_not_utf8,
  stored_password_not_utf8,
  stored_password_too_long,
  typed_email_not_utf8,
  typed_password_not_utf8,
  // Why the service never judged the credentials: what its addresses did.
  service_did,
  address_status,
  address_not_json,
  address_beyond_limits,
  address_too_large,
  address_no_answer,
  at_every_address,
  at_addresses,
  and_last,
  and_last_clause,
  list_comma,
  clause_comma,
  // Fetching and writing.
  fetch_failed,
  not_signed_in,
  partial_refused,
  partial_warning,
  records_skipped,
  one_record,
  records,
  no_worked_days,
  no_shifts,
  exported,
  write_failed,
  unusable_output,
  // The dialogue's other lines.
  date_format_error,
  chronology_error,
  period_too_long,
  theme_set,
  theme_not_saved,
  leaving,
  // The keyring's commands.
  keyring_unavailable,
  keyring_unavailable_nothing_stored,
  unusable_nothing_stored,
  login_no_terminal,
  login_cancelled,
  login_refused,
  password_stored,
  nothing_to_remove,
  nothing_to_remove_for,
  password_removed,
  // The command line: errors.
  usage,
  unknown_command,
  unknown_option,
  unexpected_argument,
  did_you_mean,
  help_takes_one_command,
  command_needed,
  given_twice,
  cannot_be_given_with,
  needs_too,
  is_required,
  value_missing,
  not_in,
  not_a_day,
  day_forms,
  from_after,
  period_longer_than,
  to_today,
  ends_after_last_day,
  default_period,
  not_weekly_hours,
  workbook_on_terminal,
  not_a_holiday_choice,
  as_of_after_today,
  no_weekly_target,
  as_of_before_first,
  balance_too_long,
  // The dialogue's summary's balance.
  balance_unavailable,
  balance_partial,
  balance_line,
  // plivex config.
  config_default,
  config_from_environment,
  config_from_dotenv,
  config_from_keyring,
  config_from_prompt,
  config_from_nowhere,
  config_keyring_reachable,
  config_keyring_unavailable,
  config_working_file,
  config_file_over,
  config_settings_heading,
  config_credentials_heading,
  config_email,
  config_password,
  config_keyring,
  // plivex login --status.
  status_stored,
  status_password_for,
  status_no_password_for,
  status_no_account,
  // The command line: help.
  help_description,
  help_period,
  help_summary,
  help_balance,
  help_shifts,
  help_contract,
  help_environment,
  help_exit_statuses,
  help_exit_statuses_login,
  help_exit_statuses_logout,
  help_exit_statuses_help,
  help_help_flag,
  help_version_flag,
  about_report,
  about_export,
  about_summary,
  about_shifts,
  about_profile,
  about_login,
  about_logout,
  about_balance,
  about_config,
  about_help,
  help_command_name,
  option_period,
  option_from,
  option_to,
  option_to_ahead,
  option_format,
  option_output_file,
  option_output_screen,
  option_by,
  option_target,
  option_allow_partial,
  option_email,
  option_holidays,
  option_as_of,
  option_status,
  report_table_note,
  summary_table_note,
  shifts_table_note,
  balance_format_note,
  config_format_note,
  list_or,
};

// How a text reads: in the dialogue's retro and normal themes (markup, the
// "{}" standing for arguments shown literally) and on a command's standard
// error (plain; empty when a command does not say it).
struct Wording {
  TextId id;
  std::string_view retro;
  std::string_view normal;
  std::string_view command;
};

// The wording of `id`.
const Wording& wording(TextId id);

// The dialogue's text of `id` in the retro or the normal theme.
std::string_view dialogue_text(TextId id, bool retro);

// A command's text of `id`.
std::string_view command_text(TextId id);

// `text` with each "{}" replaced by the next of `args`, as they are.
std::string fill(std::string_view text, std::initializer_list<std::string_view> args);

// A command's text of `id` filled with `args`.
std::string command_words(TextId id, std::initializer_list<std::string_view> args = {});

}  // namespace plivex::app

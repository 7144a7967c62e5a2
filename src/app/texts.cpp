// SPDX-License-Identifier: MIT
#include "app/texts.hpp"

#include <cstddef>

#include "tables/table_rows.hpp"

namespace plivex::app {
namespace {

using enum TextId;

// Retro, normal, command. A text the same in both themes is written twice,
// so that every row reads alike.
constexpr Wording k_wordings[] = {
    {menu_question, "SELECT ACTION:", "What would you like to do?", ""},
    {period_question, "SELECT TEMPORAL RANGE:", "Select period:", ""},
    {start_date_question, "ENTER START DATE (YYYY-MM-DD):", "Start date (YYYY-MM-DD):", ""},
    {end_date_question, "ENTER END DATE (YYYY-MM-DD):", "End date (YYYY-MM-DD):", ""},
    {format_question, "SELECT EXPORT FORMAT:", "Select export format:", ""},
    {file_name_question, "ENTER FILENAME:", "Enter filename:", ""},
    {grouping_question, "GROUP BY:", "Group by:", ""},
    {email_question, "ENTER IDENTIFIER (EMAIL):", "Email:", ""},
    {password_question, "ENTER ACCESS KEY:", "Password:", ""},

    {menu_report, "Calculate actual work days", "Calculate actual work days", ""},
    {menu_export, "Export hours worked", "Export hours worked", ""},
    {menu_summary, "Hours per week and month", "Hours per week and month", ""},
    {menu_shifts, "Upcoming shifts", "Upcoming shifts", ""},
    {menu_profile, "Show profile info", "Show profile info", ""},
    {menu_switch_theme, "Switch UI Theme", "Switch UI Theme", ""},
    {menu_leave, "Logout and Exit", "Logout and Exit", ""},

    {period_last_365_days, "Last 365 days", "Last 365 days", ""},
    {period_last_30_days, "Last 30 days", "Last 30 days", ""},
    {period_this_month, "This Month", "This Month", ""},
    {period_this_year, "This Year", "This Year", ""},
    {period_custom_range, "Custom range...", "Custom range...", ""},
    {note_last_month, "", "", " (the whole previous month)"},
    {note_weeks, "", "", " (ISO weeks, Monday to Sunday)"},
    {note_next_30_days, "", "", " (today and the 30 days after)"},
    {grouping_week, "Week", "Week", ""},
    {grouping_month, "Month", "Month", ""},
    {grouping_year, "Year", "Year", ""},

    {signing_in, "[highlight]AUTHENTICATING...[/highlight]", "Logging in...", ""},
    {fetching, "[highlight]INITIALIZING DATA RETRIEVAL...[/highlight]", "Fetching data...", ""},
    {fetching_counted, "[highlight]INITIALIZING DATA RETRIEVAL... {}/{}[/highlight]",
     "Fetching data... {}/{}", ""},

    {not_https, "[error]ERROR: PLIVEX_BASE_URL MUST BE AN HTTPS URL: {}[/error]",
     "[error]ERROR: PLIVEX_BASE_URL MUST BE AN HTTPS URL: {}[/error]",
     "PLIVEX_BASE_URL must be an https:// URL: {}"},
    {ignored_file, "[warning]WARNING: IGNORING {}: {}.[/warning]",
     "[warning]Warning: ignoring {}: {}.[/warning]", "warning: ignoring {}: {}"},
    {dotenv_readable,
     "[warning]WARNING: {} CAN BE READ BY GROUP OR OTHERS AND HOLDS THE PASSWORD: RUN {}, OR USE "
     "'plivex login' INSTEAD.[/warning]",
     "[warning]Warning: {} can be read by group or others and holds the password: run {}, or use "
     "'plivex login' instead.[/warning]",
     "warning: {} can be read by group or others and holds the password: run {}, or use 'plivex "
     "login' instead"},
    {ignored_setting, "[warning]WARNING: IGNORING {} in {}: {}.[/warning]",
     "[warning]Warning: ignoring {} in {}: {}.[/warning]", "warning: ignoring {} in {}: {}"},
    {ignored_calendar, "[warning]WARNING: IGNORING days_off_calendar {}: {}.[/warning]",
     "[warning]Warning: ignoring days_off_calendar {}: {}.[/warning]",
     "warning: ignoring days_off_calendar {}: {}"},
    {signed_in, "[success]AUTHENTICATION SUCCESSFUL.[/success]",
     "[success]Login successful![/success]", ""},
    {sign_in_refused, "[error]CRITICAL FAILURE: INVALID CREDENTIALS.[/error]",
     "[error]CRITICAL FAILURE: INVALID CREDENTIALS.[/error]",
     "sign-in failed: invalid credentials"},
    {sign_in_failed_because, "[error]CRITICAL FAILURE: INVALID CREDENTIALS.[/error]",
     "[error]CRITICAL FAILURE: INVALID CREDENTIALS.[/error]", "sign-in failed: {}"},
    {invalid_credentials, "", "", "invalid credentials"},
    {sign_in_reason, "[dim]{}[/dim]", "[dim]{}[/dim]", ""},
    {stored_password_used,
     "[dim]THE PASSWORD STORED IN THE KEYRING WAS USED: 'plivex login' REPLACES IT.[/dim]",
     "[dim]The password stored in the keyring was used: 'plivex login' replaces it.[/dim]",
     "the password stored in the keyring was used: 'plivex login' replaces it"},
    {no_answer_from, "No answer from {}: {}", "No answer from {}: {}", ""},
    {credentials_missing_no_terminal, "", "",
     "PLIVEX_EMAIL and PLIVEX_PASSWORD must be set (in the environment or a .env file), or the "
     "password stored with 'plivex login': there is no terminal to ask for them on"},
    {credentials_missing_not_a_terminal, "", "",
     "PLIVEX_EMAIL and PLIVEX_PASSWORD must be set (in the environment or a .env file), or the "
     "password stored with 'plivex login', when standard input is not a terminal"},
    {credentials_keyring_locked, "", "",
     "the keyring is locked, so the password stored with 'plivex login' cannot be read (plivex "
     "never asks to unlock it): unlock it in your desktop session (logging in does, as does "
     "opening it in Seahorse, KWalletManager or KeePassXC) and run again, or set PLIVEX_EMAIL "
     "and PLIVEX_PASSWORD (in the environment or a .env file)"},
    {sign_in_cancelled, "", "", "sign-in cancelled: no e-mail address or password given"},
    {credentials_unusable, "[error]CRITICAL FAILURE: UNREADABLE CREDENTIALS.[/error]",
     "[error]CRITICAL FAILURE: UNREADABLE CREDENTIALS.[/error]", "{}"},
    {credentials_unusable_reason, "[dim]{}.[/dim]", "[dim]{}.[/dim]", ""},
    {the_email_address, "", "", "the e-mail address"},
    {the_password, "", "", "the password"},
    {variable_not_utf8, "", "", "{} in {} is not UTF-8 text"},
    {variable_from_file_not_utf8, "", "", "{} in {}, set by {}, is not UTF-8 text"},
    {stored_password_not_utf8, "", "",
     "the password stored in the keyring is not UTF-8 text: 'plivex login' replaces it"},
    {stored_password_too_long, "", "",
     "the password stored in the keyring is longer than {} bytes, the most a typed one may be: "
     "'plivex login' replaces it"},
    {typed_email_not_utf8, "", "", "the e-mail address typed is not UTF-8 text"},
    {typed_password_not_utf8, "", "", "the password typed is not UTF-8 text"},

    {service_did, "The service{}.", "The service{}.", ""},
    {address_status, "answered HTTP {}", "answered HTTP {}", ""},
    {address_not_json, "answered with a body that is not JSON",
     "answered with a body that is not JSON", ""},
    {address_beyond_limits, "answered with JSON too deep, wide or long to read",
     "answered with JSON too deep, wide or long to read", ""},
    {address_too_large, "answered with more than {} MiB", "answered with more than {} MiB", ""},
    {address_no_answer, "gave no answer", "gave no answer", ""},
    {at_every_address, " {} at every sign-in address", " {} at every sign-in address", ""},
    {at_addresses, " {} at {}", " {} at {}", ""},
    {and_last, " and ", " and ", ""},
    {and_last_clause, ", and", ", and", ""},
    {list_comma, ", ", ", ", ""},
    {clause_comma, ",", ",", ""},

    {fetch_failed, "[error]FATAL ERROR: DATA RETRIEVAL FAILURE.[/error]",
     "[error]FATAL ERROR: DATA RETRIEVAL FAILURE.[/error]",
     "data retrieval failed: all {} requests failed"},
    {not_signed_in, "[error]FATAL ERROR: DATA RETRIEVAL FAILURE.[/error]",
     "[error]FATAL ERROR: DATA RETRIEVAL FAILURE.[/error]", "data retrieval failed: not signed in"},
    {partial_refused, "", "",
     "nothing written: {} of {} requests failed (--allow-partial writes what arrived)"},
    {partial_warning,
     "[warning]WARNING: {} OF {} REQUESTS FAILED. FIGURES MAY BE INCOMPLETE.[/warning]",
     "[warning]Warning: {} of {} requests failed; the figures may be incomplete.[/warning]",
     "warning: {} of {} requests failed; the figures may be incomplete"},
    {records_skipped, "[warning]WARNING: {} SKIPPED: HOURS UNREADABLE.[/warning]",
     "[warning]Warning: {} skipped: their hours cannot be read.[/warning]",
     "warning: {} skipped: their hours are not a number, or more than 24 for each day they span"},
    {one_record, "", "", "1 record"},
    {records, "", "", "{} records"},
    {no_worked_days, "[warning]WARNING: NO LOG ENTRIES DETECTED.[/warning]",
     "[warning]WARNING: NO LOG ENTRIES DETECTED.[/warning]", "no worked days in the period"},
    {no_shifts, "[warning]WARNING: NO SHIFTS SCHEDULED.[/warning]",
     "[warning]No shifts in the period.[/warning]", "no shifts in the period"},
    {exported, "[success]DATA EXPORTED SUCCESSFULLY TO: {}[/success]",
     "[success]DATA EXPORTED SUCCESSFULLY TO: {}[/success]", "wrote {}"},
    {write_failed, "[error]ERROR SAVING FILE: {}[/error]", "[error]ERROR SAVING FILE: {}[/error]",
     "cannot write the export: {}"},
    {unusable_output, "[error]ERROR SAVING FILE: {}[/error]",
     "[error]ERROR SAVING FILE: {}[/error]", "cannot write the export: {}"},

    {date_format_error, "[error]ERROR: INVALID DATA FORMAT.[/error]",
     "[error]ERROR: INVALID DATA FORMAT.[/error]", ""},
    {chronology_error, "[error]ERROR: INVALID CHRONOLOGY.[/error]",
     "[error]ERROR: INVALID CHRONOLOGY.[/error]", ""},
    {period_too_long, "[error]ERROR: PERIOD LONGER THAN {} YEARS.[/error]",
     "[error]ERROR: PERIOD LONGER THAN {} YEARS.[/error]", ""},
    {theme_set, "[success]UI THEME SET TO: {}[/success]", "[success]UI THEME SET TO: {}[/success]",
     ""},
    {theme_not_saved, "[warning]WARNING: THEME NOT SAVED: {}[/warning]",
     "[warning]WARNING: THEME NOT SAVED: {}[/warning]", ""},
    {leaving, "[highlight]SYSTEM SHUTDOWN...[/highlight]", "Exiting...", ""},

    {keyring_unavailable, "", "", "the keyring is unavailable: {}"},
    {keyring_unavailable_nothing_stored, "", "",
     "the keyring is unavailable: {}; nothing was stored"},
    {unusable_nothing_stored, "", "", "{}; nothing was stored"},
    {login_no_terminal, "", "",
     "login asks for the e-mail address and the password at a terminal, and there is none to "
     "ask on (without one, set both PLIVEX_EMAIL and PLIVEX_PASSWORD)"},
    {login_cancelled, "", "", "login cancelled: no e-mail address or password given"},
    {login_refused, "", "", "sign-in failed: {}; nothing was stored"},
    {password_stored, "", "", "stored the password for {} at {} in the keyring, collection \"{}\""},
    {nothing_to_remove, "", "", "nothing to remove: no password is stored for {}"},
    {nothing_to_remove_for, "", "", "nothing to remove: no password is stored for {} at {}"},
    {password_removed, "", "", "removed the password stored for {} at {}"},

    {usage, "", "", "{}: {}; see '{} --help'"},
    {unknown_command, "", "", "unknown command '{}'"},
    {unknown_option, "", "", "unknown option '{}'"},
    {unexpected_argument, "", "", "unexpected argument '{}'"},
    {did_you_mean, "", "", " (did you mean '{}'?)"},
    {help_takes_one_command, "", "", "help takes one command at most"},
    {command_needed, "", "", "a command is needed"},
    {given_twice, "", "", "{}: given more than once"},
    {cannot_be_given_with, "", "", "{} cannot be given with {}"},
    {needs_too, "", "", "{} needs {} too"},
    {is_required, "", "", "{} is required"},
    {value_missing, "", "", "{}: 1 required {} missing"},
    {not_in, "", "", "{}: {} not in {}"},
    {not_a_day, "", "", "{}: '{}' is not a date of the form {}"},
    {day_forms, "", "", "YYYY-MM-DD, YYYY-MM, YYYY, YYYY-Www, today or yesterday"},
    {from_after, "", "", "--from {} is after {}"},
    {period_longer_than, "", "", "--from {} to {} is longer than {} years"},
    {to_today, "", "", "today"},
    {ends_after_last_day, "", "", "{} ends after {}, the last day plivex counts"},
    {default_period, "", "", "the default period"},
    {not_weekly_hours, "", "", "--target: '{}' is not a number of hours from 0 to 168 (a week)"},
    {workbook_on_terminal, "", "",
     "will not write XLSX to a terminal: give -o FILE or redirect standard output"},
    {not_a_holiday_choice, "", "", "--holidays: '{}' is not one of {} or none"},
    {as_of_after_today, "", "", "--as-of {} is after today"},
    {no_weekly_target, "", "",
     "no weekly target to measure against: give --target HOURS, or set \"weekly_target_hours\" "
     "in config.json"},
    {as_of_before_first, "", "",
     "--as-of {} is before the balance's first day, {} (\"balance_from\")"},
    {balance_too_long, "", "",
     "the balance from {} (\"balance_from\") to {} is longer than {} years"},

    {balance_unavailable, "[error]BALANCE UNAVAILABLE: DATA RETRIEVAL FAILURE.[/error]",
     "[error]No balance: its days could not be fetched.[/error]", ""},
    {balance_partial,
     "[warning]WARNING: {} OF {} REQUESTS FAILED. BALANCE MAY BE INCOMPLETE.[/warning]",
     "[warning]Warning: {} of {} requests failed; the balance may be incomplete.[/warning]", ""},
    {balance_line, "[highlight]{}[/highlight]", "[highlight]{}[/highlight]", ""},

    {config_default, "", "", "default"},
    {config_from_environment, "", "", "{} in the environment"},
    {config_from_dotenv, "", "", "{} in {}"},
    {config_from_keyring, "", "", "the keyring, for {}"},
    {config_from_prompt, "", "", "asked for at the terminal"},
    {config_from_nowhere, "", "",
     "nowhere: a command without a terminal fails (the dialogue asks)"},
    {config_keyring_reachable, "", "", "reachable, collection \"{}\""},
    {config_keyring_unavailable, "", "", "unavailable: {}"},
    {config_working_file, "", "", "{} in the working folder"},
    {config_file_over, "", "", "{} over {}"},
    {config_settings_heading, "", "", "Settings ({}):"},
    {config_credentials_heading, "", "", "Credentials for {}:"},
    {config_email, "", "", "e-mail"},
    {config_password, "", "", "password"},
    {config_keyring, "", "", "keyring"},

    {status_stored, "", "", "stored"},
    {status_password_for, "", "", "a password for {}"},
    {status_no_password_for, "", "", "no password for {}"},
    {status_no_account, "", "", "nothing: no default account for this origin"},

    {help_description, "", "",
     "plivex: look up and export the days you worked, from the Plivex scheduling service.\n"
     "Without a command it runs the interactive dialogue; 'plivex help COMMAND' explains one."},
    {help_period, "", "",
     "PERIOD ({}): --period NAME, one of {}; the default is {}. Or --from DAY [--to DAY], both "
     "days included, --to today when left out. DAY is a date YYYY-MM-DD, a month YYYY-MM, a year "
     "YYYY or an ISO week YYYY-Www (--from its first day, --to its last), today or yesterday."},
    {help_summary, "", "",
     "SUMMARY ({}): one row per week, month or year of the period, oldest first, gaps included, "
     "with a bar; --by is week for a period of up to 92 dates (both ends counted), month for one "
     "that ends before the same date three years on, year beyond. "
     "--target HOURS a week (else the settings' \"weekly_target_hours\") adds each row's target "
     "(see CONTRACT), the difference and the running balance. OFF counts a row's working days "
     "that were days off, ABSENT its days with an absence record."},
    {help_balance, "", "",
     "BALANCE ({}): the hours worked from the settings' \"balance_from\" (1 January of this year "
     "by default) through --as-of DAY (yesterday by default: today is not over), less what the "
     "contract asked of those days (see CONTRACT), plus \"opening_balance_hours\". The weekly "
     "target is --target HOURS, else \"weekly_target_hours\"; without one the balance ends with "
     "status 2."},
    {help_shifts, "", "",
     "SHIFTS ({}): one line per shift of the period, oldest first, its start and end on this "
     "machine's clock, and whether it was worked, is planned or is an absence; a blank line "
     "between ISO weeks, and the hours planned in each. The period is today and the 13 days after "
     "it unless given; --from alone runs to its last day, or today when that is later. ics "
     "writes an iCalendar file of the shifts, their times in UTC, for a calendar to import or "
     "subscribe to."},
    {help_contract, "", "",
     "CONTRACT ({}): a working day (\"work_days\" in the settings, Monday to Friday by default) "
     "asks the weekly target / the working days a week, unless it is a day off: a public holiday "
     "(--holidays CODE|none, else \"holidays\", else the locale's country), one of \"days_off\" "
     "or of the all-day events of \"days_off_calendar\" (an iCalendar file), or a day with an "
     "absence record and no work (unless \"absence_reduces_target\" is false). Days after today "
     "count for nothing. The settings are config.json in the working folder over "
     "$XDG_CONFIG_HOME/plivex/config.json (~/.config/plivex/config.json); 'plivex config' shows "
     "them.\n"
     "CODE is one of {}."},
    {help_environment, "", "",
     "Environment:\n"
     "  PLIVEX_EMAIL, PLIVEX_PASSWORD  the credentials, also from a .env file; else\n"
     "                                 the keyring's (see login), else asked for\n"
     "                                 only when standard input is a terminal\n"
     "  PLIVEX_BASE_URL                the service's HTTPS origin\n"
     "  PLIVEX_CA_BUNDLE               certificates to trust for it (a PEM file)\n"
     "  PLIVEX_MAX_PARALLEL            shift requests in flight at once, 1 to 64\n"
     "                                 (default: all, up to 100, over HTTP/2; 6 over\n"
     "                                 HTTP/1.1)\n"
     "\n"},
    {help_exit_statuses, "", "",
     "Exit status:\n"
     "  0  success\n"
     "  1  sign-in failed, or the data could not be fetched or written\n"
     "  2  the command line is wrong\n"
     "  3  the data arrived only in part (some requests failed); nothing is\n"
     "     written then, unless --allow-partial is given"},
    {help_exit_statuses_login, "", "",
     "Exit status:\n"
     "  0  the password was checked and stored; with --status, always\n"
     "  1  keyring unavailable (none to reach, or locked), or the sign-in\n"
     "     failed; nothing is stored then\n"
     "  2  the command line is wrong"},
    {help_exit_statuses_logout, "", "",
     "Exit status:\n"
     "  0  the passwords were removed, or none was stored\n"
     "  1  keyring unavailable (none to reach, or locked)\n"
     "  2  the command line is wrong"},
    {help_exit_statuses_help, "", "",
     "Exit status:\n"
     "  0  the help was printed\n"
     "  2  no such command"},
    {help_help_flag, "", "", "print this help and exit"},
    {help_version_flag, "", "", "print the version and exit"},
    {about_report, "", "", "worked days to standard output"},
    {about_export, "", "", "worked days to a CSV, JSON or XLSX file"},
    {about_summary, "", "", "hours per week, month or year, with bars and a target"},
    {about_shifts, "", "", "your shifts, worked and to come, as a table, CSV, JSON or a calendar"},
    {about_profile, "", "", "the sign-in profile as JSON, tokens masked"},
    {about_login, "", "", "check your e-mail and password and store the password in the keyring"},
    {about_logout, "", "", "remove the passwords stored in the keyring"},
    {about_balance, "", "", "your running balance of hours against the target"},
    {about_config, "", "",
     "the settings in force, each with its file, and where credentials come from"},
    {about_help, "", "", "the help of plivex, or of one command"},
    {help_command_name, "", "", "the command to explain (none: plivex itself)"},
    {option_period, "", "", "the period by name (see PERIOD)"},
    {option_from, "", "", "the first day (see PERIOD)"},
    {option_to, "", "", "the last day (default: today)"},
    {option_to_ahead, "", "", "the last day (default: see SHIFTS)"},
    {option_format, "", "", "{}"},
    {option_output_file, "", "",
     "the file (default: plivex_export_YYYYMMDD_YYYYMMDD.<format>, the period's first and last "
     "day); - for standard output"},
    {option_output_screen, "", "", "the file; - (the default) for standard output"},
    {option_by, "", "", "{} (see SUMMARY)"},
    {option_target, "", "", "hours a week to measure against (see {})"},
    {option_allow_partial, "", "", "write what arrived even when some requests failed"},
    {option_email, "", "", "only this account's password"},
    {option_holidays, "", "", "whose public holidays are days off (see CONTRACT)"},
    {option_as_of, "", "", "the last day counted (default: yesterday)"},
    {option_status, "", "",
     "where the e-mail and the password would come from, and what the keyring holds for the "
     "service; stores nothing"},
    {report_table_note, "", "", " (the report as on screen)"},
    {summary_table_note, "", "", " (with bars, the default)"},
    {shifts_table_note, "", "", " (the default)"},
    {balance_format_note, "", "", " (one line, the default)"},
    {config_format_note, "", "", " (the default)"},
    {list_or, "", "", " or "},
};

// Lookup in this table is by position alone, so each row must stand at the index its TextId has as
// a number: menu_question is 0, period_question is 1, and so on. One extra row at the top would
// leave menu_question's row at index 1, and every later id would also say its neighbour's text.
// The check turns such a slip into a build error. The second argument is the enum's last member:
// an id added after list_or has to take its place here, while one added in the middle needs its
// row at the same spot.
static_assert(tables::rows_in_order(k_wordings, list_or),
              "k_wordings must list every TextId once, in order");

}  // namespace

// Uses the enum's number as the array index, so a lookup is one step with no search, and the id
// field of the row is not consulted. TextId gives its members no explicit values, which makes them
// run from 0 without gaps. The index is not range-checked: `id` must be a named member, not a
// number cast to TextId. The reference points into a constant table that lives as long as the
// program, so callers may keep it.
const Wording& wording(TextId id) { return k_wordings[static_cast<std::size_t>(id)]; }

// Returns the text raw: markup tags are still in it and each "{}" is still open, so a text that
// takes arguments has to go through fill. The theme is a parameter rather than stored state, so a
// caller gets the new wording from the first call made with the new flag. The view refers to a
// string literal and stays valid for the whole run.
std::string_view dialogue_text(TextId id, bool retro) {
  // There is no fallback between the columns. signing_in gives
  // "[highlight]AUTHENTICATING...[/highlight]" for retro and "Logging in..." otherwise, but a row
  // that only commands use, such as usage, gives an empty view in both themes. A text that reads
  // the same in both, such as theme_set, is held twice, so a change to it has to be made in both
  // columns.
  return retro ? wording(id).retro : wording(id).normal;
}

// Returns the command column unfilled, and an empty view for a text that only the dialogue says,
// such as leaving; emptiness is the only sign of that. Some rows are pieces to be joined to
// another text and carry their own spacing: did_you_mean starts with a space, so that it can
// follow "unknown command 'lgoin'" directly. Trimming such a row would run the words together.
std::string_view command_text(TextId id) { return wording(id).command; }

// Makes one pass from left to right and pairs placeholders with arguments purely by position.
// There are no numbered placeholders, so a reworded or translated text must keep its arguments in
// the same order: password_stored takes the account, then the place, then the collection. There is
// no escape for a literal "{}" either; it counts as a placeholder as long as arguments remain.
// Markup means nothing here: tags in the text or in an argument are copied like other characters.
std::string fill(std::string_view text, std::initializer_list<std::string_view> args) {
  // The result is built in a string of its own while the scan reads only `text`. This is what
  // keeps arguments literal: an argument that itself contains "{}" lands in `filled`, which is
  // never searched, so it cannot swallow the argument after it. Replacing inside a single string
  // would have to step over each inserted piece to get the same effect.
  std::string filled;
  // Points at the first argument not yet used and only moves forward, so each argument is used at
  // most once; a value that a text shows twice has to be passed twice. With an empty list it
  // equals args.end() from the start, and the text comes out unchanged.
  const auto* next = args.begin();
  // Runs by index because a step covers either one character or the two of a placeholder. An empty
  // text skips the loop and gives an empty string.
  for (std::size_t i = 0; i < text.size(); ++i) {
    // compare looks at no more than the characters left, so at the last position it sees a single
    // one, which cannot equal "{}"; no separate bounds check is needed. The test against
    // args.end() guards the dereference below and also settles what happens when arguments run
    // out: the remaining placeholders are copied as they stand. "{} in {}" with the one argument
    // "PLIVEX_EMAIL" becomes "PLIVEX_EMAIL in {}", with no error raised.
    if (text.compare(i, 2, "{}") == 0 && next != args.end()) {
      // Appends the argument's characters and then moves on to the next argument. The characters
      // are copied, so the result does not depend on the argument's storage once fill has
      // returned.
      filled += *next++;
      // Steps onto the closing brace, and the loop's own increment then steps past it. Without
      // this the brace would be copied as ordinary text: "{}/{}" with "3" and "12" would give
      // "3}/12}" instead of "3/12".
      ++i;
    } else {
      // Takes everything that is not a placeholder to be filled, including a lone brace. Copying
      // byte by byte keeps UTF-8 text whole, since the bytes for "{" and "}" never occur inside a
      // multi-byte character.
      filled += text[i];
    }
  }
  // Arguments left over at this point are dropped without notice. The table makes use of this
  // possible where its columns differ: fetch_failed has a "{}" for the number of requests in its
  // command text and none in its dialogue texts, so the same arguments fit all three. The cost is
  // that a wrong number of arguments goes unreported, so the count must be checked by hand when a
  // text is changed.
  return filled;
}

// Gives an owned string even when there are no arguments, so results can be nested to build a
// longer line: unknown_command with "lgoin" gives "unknown command 'lgoin'", and passing that as
// the second argument of usage, between two uses of "plivex", gives "plivex: unknown command
// 'lgoin'; see 'plivex --help'". The inner string is a temporary that lasts until the end of the
// full expression, which is long enough for the outer call. A typed word of "{}" also survives the
// nesting, because filled-in text is not searched again.
std::string command_words(TextId id, std::initializer_list<std::string_view> args) {
  // For an id with an empty command text the result is an empty string whatever the arguments are,
  // because there is no placeholder to take them. Left without arguments, a text that has
  // placeholders comes back with its "{}" showing, so the caller has to know how many the row
  // holds.
  return fill(command_text(id), args);
}

}  // namespace plivex::app

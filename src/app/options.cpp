// SPDX-License-Identifier: MIT
#include "app/options.hpp"

#include "app/actions.hpp"
#include "app/command_help.hpp"
#include "app/texts.hpp"
#include "contract/country.hpp"
#include "report/description.hpp"
#include "workdays/day_span.hpp"

namespace plivex::app {
namespace {

// Keeps one table of the commands' options and answers which of them an action takes. Each row
// carries plain function pointers: one decides from the action's takes whether the option applies,
// one builds its help, and one may list its words. options_of runs the first of these over the
// table and hands out pointers to the matching rows, whose other functions can then be called with
// the same action. The remaining functions cut up the texts a row holds, such as its names and its
// list of excluded options.
bool takes_period(const Action& action) { return action.takes.period; }
bool fetches(const Action& action) { return action.takes.fetch; }
bool takes_holidays(const Action& action) { return action.takes.holidays; }
bool takes_as_of(const Action& action) { return action.takes.as_of; }
bool takes_grouping(const Action& action) { return action.takes.grouping; }
bool takes_target(const Action& action) { return action.takes.target; }
bool takes_format(const Action& action) { return !action.takes.formats.empty(); }
// Every output rule but screen brings the option, so a new OutputRule value would take --output
// unless it is excluded here.
bool takes_output(const Action& action) { return action.takes.output != OutputRule::screen; }
bool takes_email(const Action& action) { return action.takes.email; }
bool takes_status(const Action& action) { return action.takes.status; }

// A help text of the table of texts, the same for every command.
template <TextId id>
std::string help_text(const Action&) {
  // Each id makes a separate function of the type OptionRow::help expects, so a row can name its
  // text without a captured value.
  return std::string(command_text(id));
}

std::string by_help(const Action&) { return grouping_help(); }

// Looking ahead, --to left out is not always today (see SHIFTS).
std::string to_help(const Action& action) {
  return std::string(
      command_text(action.takes.ahead ? TextId::option_to_ahead : TextId::option_to));
}

// --target points at the section of --help that says how the command counts
// it: SUMMARY, BALANCE.
std::string target_help(const Action& action) {
  return fill(command_text(TextId::option_target), {report::upper_case(action.word)});
}

std::vector<std::string> presets(const Action&) { return period_names(); }
std::vector<std::string> groupings_words(const Action&) { return grouping_names(); }

// The country codes and "none".
std::vector<std::string> holiday_choices(const Action&) {
  // The words are gathered on each call, with the word for no holidays after the last country.
  std::vector<std::string> choices;
  for (const contract::Country& country : contract::countries()) {
    choices.emplace_back(country.code);
  }
  choices.emplace_back(contract::k_no_holidays_word);
  return choices;
}

// Rows fill the fields by position, and those that stop early leave excludes and needs empty. A
// nullptr for the words means free text or a flag, so test it before calling. --to needs --from
// but not the reverse, so --from may be given alone.
constexpr OptionRow k_options[] = {
    {"--period", "NAME", takes_period, help_text<TextId::option_period>, presets,
     ValueCompletion::words, "--from --to"},
    {"--from", "DAY", takes_period, help_text<TextId::option_from>, nullptr, ValueCompletion::days,
     "--period"},
    {"--to", "DAY", takes_period, to_help, nullptr, ValueCompletion::days,
     "--period", "--from"},
    {"--as-of", "DAY", takes_as_of, help_text<TextId::option_as_of>, nullptr,
     ValueCompletion::days},
    {"--by", "UNIT", takes_grouping, by_help, groupings_words, ValueCompletion::words},
    {"--target", "HOURS", takes_target, target_help, nullptr, ValueCompletion::none},
    {"--holidays", "CODE|none", takes_holidays, help_text<TextId::option_holidays>, holiday_choices,
     ValueCompletion::words},
    {"--format", "FORMAT", takes_format, format_help, format_names, ValueCompletion::words},
    {"-o,--output", "FILE", takes_output, output_help, nullptr, ValueCompletion::files},
    {"--allow-partial", "", fetches, help_text<TextId::option_allow_partial>, nullptr,
     ValueCompletion::none},
    {"--email", "EMAIL", takes_email, help_text<TextId::option_email>, nullptr,
     ValueCompletion::none},
    {"--status", "", takes_status, help_text<TextId::option_status>, nullptr,
     ValueCompletion::none},
};

}  // namespace

std::string_view OptionRow::long_name() const {
  // For "-o,--output" the comma is at 2, so the text from 3 on, "--output", is returned; a name
  // without a comma is already the long one.
  const auto comma = names.find(',');
  return comma == std::string_view::npos ? names : names.substr(comma + 1);
}

std::string_view OptionRow::short_name() const {
  const auto comma = names.find(',');
  return comma == std::string_view::npos ? std::string_view() : names.substr(0, comma);
}

std::span<const OptionRow> options() { return k_options; }

std::vector<const OptionRow*> options_of(const Action& action) {
  std::vector<const OptionRow*> taken;
  // The loop variable has to stay a reference: the pointers collected must aim at the static
  // table, not at a copy that ends with each turn.
  for (const OptionRow& option : k_options) {
    if (option.taken_by(action)) {
      taken.push_back(&option);
    }
  }
  return taken;
}

std::vector<std::string_view> names_in(std::string_view list) {
  std::vector<std::string_view> names;
  // For "--from --to" the first turn takes "--from" and leaves "--to"; the second finds no blank,
  // takes the rest and empties the list. Two blanks in a row would yield an empty name. The
  // results are views into the caller's text, which must outlive them.
  while (!list.empty()) {
    const auto blank = list.find(' ');
    names.push_back(list.substr(0, blank));
    list = blank == std::string_view::npos ? std::string_view() : list.substr(blank + 1);
  }
  return names;
}

std::vector<std::string> day_words() {
  return {std::string(workdays::k_today_word), std::string(workdays::k_yesterday_word)};
}

}  // namespace plivex::app

// SPDX-License-Identifier: MIT
#include "app/command_line.hpp"

#include <algorithm>
#include <map>
#include <memory>
#include <optional>

#include <CLI/CLI.hpp>

#include "app/actions.hpp"
#include "app/command_help.hpp"
#include "app/help_formatter.hpp"
#include "app/options.hpp"
#include "app/period_words.hpp"
#include "app/suggestion.hpp"
#include "calendar/day_key.hpp"
#include "contract/country.hpp"
#include "workdays/day_span.hpp"
#include "workdays/weekly_target.hpp"

namespace plivex::app {
namespace {

// What one command's options were given, by long name.
struct Given {
  std::map<std::string_view, std::string> values;
  std::map<std::string_view, bool> flags;

  const std::string& operator[](std::string_view name) const { return values.at(name); }
};

// A command of the table with its options on the CLI11 command.
struct Command {
  const Action* action = nullptr;
  CLI::App* app = nullptr;
  Given given{};

  // Whether the option `name` was given; false when the command has none.
  bool has(std::string_view name) const {
    const CLI::Option* option = app->get_option_no_throw(std::string(name));
    return option != nullptr && option->count() > 0;
  }
};


// What to suggest for a mistyped word, if anything: " (did you mean 'x'?)".
std::string suggestion_for(std::string_view typed, const std::vector<std::string>& candidates) {
  const auto closest = closest_word(typed, candidates);
  return closest ? command_words(TextId::did_you_mean, {*closest}) : "";
}

// "{a,b,c}".
std::string braced(const std::vector<std::string>& words) {
  std::string listing;
  for (const std::string& word : words) {
    listing += (listing.empty() ? "" : ",") + word;
  }
  return "{" + listing + "}";
}

// A usage error on one line, whatever the words it echoes hold.
Answered usage_error(std::string what, std::string_view command) {
  std::replace(what.begin(), what.end(), '\n', ' ');
  return Answered{k_exit_usage, "", usage_line(command, what) + "\n"};
}

// The options a command takes, from the table of options, in its order;
// an option with words names them after its value's name ("NAME:{a,b}").
void add_options(CLI::App& app, const Action& action, Given& given) {
  for (const OptionRow* option : options_of(action)) {
    const std::string names(option->names);
    const std::string_view name = option->long_name();
    if (option->value_name.empty()) {
      app.add_flag(names, given.flags[name], option->help(action));
      continue;
    }
    std::string value_name(option->value_name);
    if (option->words != nullptr) {
      value_name += ":" + braced(option->words(action));
    }
    app.add_option(names, given.values[name], option->help(action))->type_name(value_name);
  }
  // Only for the usage line and the list: "plivex help COMMAND" is read
  // before CLI11 sees it.
  if (action.takes.command_name) {
    app.add_option("COMMAND", given.values["COMMAND"], command_words(TextId::help_command_name))
        ->type_name(braced(command_names()));
  }
}

// plivex and its commands, from the table of actions, each command's
// options bound to its entry of `commands`.
std::unique_ptr<CLI::App> build_app(std::vector<Command>& commands) {
  auto app = std::make_unique<CLI::App>(command_words(TextId::help_description), "plivex");
  std::shared_ptr<CLI::Formatter> formatter = help_formatter();
  formatter->label("SUBCOMMAND", "COMMAND");
  app->formatter(formatter);
  app->footer(help_footer(nullptr));
  app->set_help_flag("-h,--help", command_words(TextId::help_help_flag));
  app->set_version_flag("-V,--version", std::string("plivex ") + PLIVEX_VERSION,
                        command_words(TextId::help_version_flag));
  app->require_subcommand(0, 1);
  // Given twice is said in our words (see given_twice), so CLI11 keeps all.
  app->option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
  for (Command& command : commands) {
    const Action& action = *command.action;
    command.app = app->add_subcommand(std::string(action.word), command_words(action.about));
    add_options(*command.app, action, command.given);
    command.app->group("Commands");
    command.app->formatter(app->get_formatter());
    command.app->footer(help_footer(&action));
    command.app->set_help_flag("-h,--help", command_words(TextId::help_help_flag));
  }
  return app;
}

// The long names of the options `app` takes, for suggestions.
std::vector<std::string> option_names(const CLI::App& app) {
  std::vector<std::string> names;
  for (const CLI::Option* option : app.get_options()) {
    for (const std::string& name : option->get_lnames()) {
      names.push_back("--" + name);
    }
  }
  return names;
}

// The option of `app` that `name` names, if any.
const CLI::Option* option_named(const CLI::App& app, const std::string& name) {
  for (const CLI::Option* option : app.get_options()) {
    if (option->check_name(name)) {
      return option;
    }
  }
  return nullptr;
}

// What is wrong with the arguments of `app` before they are parsed, in our
// words: an option it does not take (a slip is named even where a required
// option then looks missing), an option's value missing at the end, or an
// argument it takes none of. Words that follow "--" are all arguments.
std::optional<std::string> misfit(const CLI::App& app, const std::vector<std::string>& arguments,
                                  bool takes_arguments_after) {
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (argument == "--") {
      return i + 1 < arguments.size()
                 ? std::optional(command_words(TextId::unexpected_argument, {arguments[i + 1]}))
                 : std::nullopt;
    }
    if (!argument.starts_with("-") || argument == "-") {
      if (takes_arguments_after) {
        return std::nullopt;
      }
      return command_words(TextId::unexpected_argument, {argument});
    }
    const std::string name = argument.substr(0, argument.find('='));
    const CLI::Option* option = option_named(app, name);
    if (option == nullptr) {
      return command_words(TextId::unknown_option, {argument}) + suggestion_for(name, option_names(app));
    }
    // The option's value follows it, and may itself start with a hyphen.
    if (option->get_expected_min() > 0 && name == argument) {
      if (++i == arguments.size()) {
        return command_words(TextId::value_missing, {name, option->get_type_name()});
      }
    }
  }
  return std::nullopt;
}

// The first option given more than once, in our words.
std::optional<std::string> given_twice(const Command& command) {
  for (const CLI::Option* option : command.app->get_options()) {
    if (option->count() > 1) {
      return command_words(TextId::given_twice, {option->get_name()});
    }
  }
  return std::nullopt;
}

// What is wrong with how the options go together: a period both named and
// given by its days, a last day without a first, a format missing.
std::optional<std::string> relation_problem(const Command& command) {
  const std::vector<const OptionRow*> taken = options_of(*command.action);
  for (const OptionRow* option : taken) {
    for (const std::string_view other : names_in(option->excludes)) {
      if (command.has(option->long_name()) && command.has(other)) {
        return command_words(TextId::cannot_be_given_with, {option->long_name(), other});
      }
    }
  }
  for (const OptionRow* option : taken) {
    if (!option->needs.empty() && command.has(option->long_name()) && !command.has(option->needs)) {
      return command_words(TextId::needs_too, {option->long_name(), option->needs});
    }
  }
  const Takes& takes = command.action->takes;
  if (!takes.formats.empty() && !takes.default_format && !command.has("--format")) {
    return command_words(TextId::is_required, {"--format"});
  }
  return std::nullopt;
}

// The words `option` takes on the command, from the table of options.
std::vector<std::string> words_of(const Command& command, std::string_view option) {
  for (const OptionRow* row : options_of(*command.action)) {
    if (row->long_name() == option && row->words != nullptr) {
      return row->words(*command.action);
    }
  }
  return {};
}

// A value of `option` that is none of the words it takes, in our words
// (`line`, else "--option: value not in {a,b}"), with the nearest of them
// suggested: every value check says it this way.
std::string not_a_word(const Command& command, std::string_view option, const std::string& value,
                       std::string line = {}) {
  const std::vector<std::string> words = words_of(command, option);
  if (line.empty()) {
    line = command_words(TextId::not_in, {option, value, braced(words)});
  }
  return line + suggestion_for(value, words);
}

// Why days that run to `last` cannot be counted, as `named` says them
// ("--from 9999-W52"): they end after the last day there is.
std::optional<std::string> past_the_last_day(calendar::Date last, std::string_view named) {
  if (last <= workdays::k_last_day) {
    return std::nullopt;
  }
  return command_words(TextId::ends_after_last_day,
                       {named, calendar::day_key(workdays::k_last_day)});
}

// The days `word` names as `option`'s value; or what is wrong with it: no
// day of a form plivex reads (a slip of a day word suggests it), or days
// past the last there is.
std::variant<workdays::DaySpan, std::string> read_day_word(std::string_view option,
                                                           const std::string& word,
                                                           calendar::Date today) {
  const auto span = workdays::read_day_span(word, today);
  if (!span) {
    return command_words(TextId::not_a_day, {option, word, command_words(TextId::day_forms)}) +
           suggestion_for(word, day_words());
  }
  if (auto problem = past_the_last_day(span->last, std::string(option) + " " + word)) {
    return std::move(*problem);
  }
  return *span;
}

// The days from --from's first to --to's last (today's when --to is not
// given), midnights; or what is wrong with them.
std::variant<workdays::Period, std::string> read_days(const Given& given, bool to_given,
                                                      bool ahead, calendar::LocalDateTime now) {
  const calendar::Date today = calendar::calendar_date(now);
  const std::string& first = given["--from"];
  const std::string& last = given["--to"];
  const auto from = read_day_word("--from", first, today);
  if (const auto* problem = std::get_if<std::string>(&from)) {
    return *problem;
  }
  // Looking ahead, --from alone runs through its own last day when that is
  // later than today.
  const workdays::DaySpan& from_days = std::get<workdays::DaySpan>(from);
  const calendar::Date until = ahead ? std::max(today, from_days.last) : today;
  const auto to =
      to_given ? read_day_word("--to", last, today)
               : std::variant<workdays::DaySpan, std::string>(workdays::DaySpan{until, until});
  if (const auto* problem = std::get_if<std::string>(&to)) {
    return *problem;
  }
  const std::string to_words = to_given ? "--to " + last : command_words(TextId::to_today);
  const workdays::Period days{calendar::LocalDateTime{from_days.first},
                              calendar::LocalDateTime{std::get<workdays::DaySpan>(to).last}};
  if (auto problem = past_the_last_day(calendar::calendar_date(days.end), to_words)) {
    return std::move(*problem);
  }
  switch (workdays::check_period(days)) {
    case workdays::PeriodProblem::start_after_end:
      return command_words(TextId::from_after, {first, to_words});
    case workdays::PeriodProblem::too_long:
      return command_words(TextId::period_longer_than,
                  {first, to_words, std::to_string(workdays::k_longest_period_years)});
    case workdays::PeriodProblem::none:
      break;
  }
  return days;
}

// The request's period: the days given, else the preset named, else the
// default preset.
std::optional<std::string> read_period(const Command& command, calendar::LocalDateTime now,
                                       Request& request) {
  const Given& given = command.given;
  if (command.has("--from")) {
    auto days = read_days(given, command.has("--to"), command.action->takes.ahead, now);
    if (auto* problem = std::get_if<std::string>(&days)) {
      return std::move(*problem);
    }
    request.period = std::get<workdays::Period>(days);
    return std::nullopt;
  }
  const auto preset = command.has("--period")
                          ? preset_named(given["--period"])
                          : command.action->takes.default_period.value_or(k_default_preset);
  if (!preset) {
    return not_a_word(command, "--period", given["--period"]);
  }
  request.period = workdays::preset_period(*preset, now);
  return past_the_last_day(calendar::calendar_date(request.period.end),
                           command.has("--period") ? "--period " + given["--period"]
                                                   : command_words(TextId::default_period));
}

// The request's values that bear on the contract: the target, whose
// holidays count, the balance's last day.
std::optional<std::string> read_contract_values(const Command& command,
                                                calendar::LocalDateTime now, Request& request) {
  const Given& given = command.given;
  if (command.has("--target")) {
    request.weekly_target = workdays::read_weekly_target(given["--target"]);
    if (!request.weekly_target) {
      return command_words(TextId::not_weekly_hours, {given["--target"]});
    }
  }
  if (command.has("--holidays")) {
    request.holidays = contract::read_holiday_choice(given["--holidays"]);
    if (!request.holidays) {
      return not_a_word(
          command, "--holidays", given["--holidays"],
          command_words(TextId::not_a_holiday_choice, {given["--holidays"], country_codes()}));
    }
  }
  if (command.has("--as-of")) {
    const calendar::Date today = calendar::calendar_date(now);
    const auto day = read_day_word("--as-of", given["--as-of"], today);
    if (const auto* problem = std::get_if<std::string>(&day)) {
      return *problem;
    }
    const calendar::Date as_of = std::get<workdays::DaySpan>(day).last;
    if (as_of > today) {
      return command_words(TextId::as_of_after_today, {given["--as-of"]});
    }
    request.as_of = as_of;
  }
  return std::nullopt;
}

// The request's other values: the format, the grouping, the file, the
// e-mail address, --allow-partial, --status.
std::optional<std::string> read_values(const Command& command, Request& request) {
  const Given& given = command.given;
  const Action& action = *command.action;
  request.format = action.takes.default_format;
  if (command.has("--format")) {
    const auto format = report::format_named(given["--format"]);
    const auto& offered = action.takes.formats;
    if (!format || std::find(offered.begin(), offered.end(), *format) == offered.end()) {
      return not_a_word(command, "--format", given["--format"]);
    }
    request.format = format;
  }
  if (command.has("--by")) {
    request.grouping = grouping_named(given["--by"]);
    if (!request.grouping) {
      return not_a_word(command, "--by", given["--by"]);
    }
  }
  if (command.has("--output")) {
    request.output = given["--output"];
  }
  if (command.has("--email")) {
    request.email = given["--email"];
  }
  request.allow_partial = command.has("--allow-partial");
  request.status = command.has("--status");
  return std::nullopt;
}

// The request the parsed command gives, or what is wrong with it.
std::variant<Request, Answered> read_request(const Command& command, calendar::LocalDateTime now) {
  const std::string_view word = command.action->word;
  for (const auto& check : {given_twice, relation_problem}) {
    if (auto problem = check(command)) {
      return usage_error(*problem, word);
    }
  }
  Request request{.action = command.action->id};
  if (auto problem = read_values(command, request)) {
    return usage_error(*problem, word);
  }
  if (auto problem = read_contract_values(command, now, request)) {
    return usage_error(*problem, word);
  }
  if (command.action->takes.period) {
    if (auto problem = read_period(command, now, request)) {
      return usage_error(*problem, word);
    }
  }
  return request;
}

// "plivex help [COMMAND]": the help of plivex or of the command ("help
// help" its own); nullopt when the arguments are no call for help, or are
// help's own options, which CLI11 reads.
std::optional<std::vector<std::string>> help_arguments(const std::vector<std::string>& arguments,
                                                       std::optional<Answered>& error) {
  if (arguments.front() != "help" || (arguments.size() > 1 && arguments[1].starts_with("-"))) {
    return std::nullopt;
  }
  if (arguments.size() == 1) {
    return std::vector<std::string>{"--help"};
  }
  if (arguments.size() == 2 && command_named(arguments[1]) != nullptr) {
    return std::vector<std::string>{arguments[1], "--help"};
  }
  error = usage_error(arguments.size() == 2 ? command_words(TextId::unknown_command, {arguments[1]}) +
                                                  suggestion_for(arguments[1], command_names())
                                            : command_words(TextId::help_takes_one_command),
                      "");
  return std::nullopt;
}

// Parses the arguments with CLI11 into `commands`; help, the version or a
// usage error when that is what they come to.
std::optional<Answered> parse_into(CLI::App& app, const std::vector<std::string>& arguments) {
  // CLI11 takes the arguments last first.
  std::vector<std::string> reversed(arguments.rbegin(), arguments.rend());
  try {
    app.parse(reversed);
  } catch (const CLI::CallForHelp&) {
    // The help of the command asked about, or of plivex.
    return Answered{k_exit_success, app.help(), ""};
  } catch (const CLI::CallForVersion& version) {
    return Answered{k_exit_success, std::string(version.what()) + "\n", ""};
  } catch (const CLI::ParseError& error) {
    return usage_error(error.what(), "");
  }
  return std::nullopt;
}

}  // namespace

std::string usage_line(std::string_view command, std::string_view what) {
  const std::string program = command.empty() ? "plivex" : "plivex " + std::string(command);
  return command_words(TextId::usage, {program, what, program});
}

std::variant<std::monostate, Request, Answered> parse_command_line(
    const std::vector<std::string>& arguments, calendar::LocalDateTime now) {
  if (arguments.empty()) {
    return std::monostate{};
  }
  std::optional<Answered> error;
  if (auto help = help_arguments(arguments, error)) {
    return parse_command_line(*help, now);
  }
  if (error) {
    return *error;
  }
  const std::string& first = arguments.front();
  const Action* chosen = command_named(first);
  if (!first.starts_with("-") && chosen == nullptr) {
    return usage_error(
        command_words(TextId::unknown_command, {first}) + suggestion_for(first, command_names()), "");
  }
  std::vector<Command> commands;
  for (const Action& action : actions()) {
    if (!action.word.empty()) {
      commands.push_back({&action});
    }
  }
  const std::unique_ptr<CLI::App> app = build_app(commands);
  const auto command = std::find_if(commands.begin(), commands.end(),
                                    [&](const Command& each) { return each.action == chosen; });
  const std::vector<std::string> rest(arguments.begin() + (chosen ? 1 : 0), arguments.end());
  if (auto problem = misfit(chosen ? *command->app : *app, rest, chosen == nullptr)) {
    return usage_error(*problem, chosen ? chosen->word : "");
  }
  if (auto answered = parse_into(*app, arguments)) {
    return *answered;
  }
  if (command == commands.end() || !command->app->parsed()) {
    return usage_error(command_words(TextId::command_needed), "");
  }
  auto request = read_request(*command, now);
  if (auto* answered = std::get_if<Answered>(&request)) {
    return *answered;
  }
  return std::get<Request>(request);
}

}  // namespace plivex::app

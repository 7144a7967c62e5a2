// SPDX-License-Identifier: MIT
#include "app/command_line.hpp"

#include <algorithm>
#include <memory>

#include <CLI/CLI.hpp>

#include "app/suggestion.hpp"
#include "workdays/day_span.hpp"
#include "workdays/weekly_target.hpp"

namespace plivex::app {
namespace {

constexpr const char* k_description =
    "plivex: look up and export the days you worked, from the Plivex scheduling service.\n"
    "Without a command it runs the interactive dialogue; 'plivex help COMMAND' explains one.";

constexpr const char* k_period_help =
    "PERIOD (report, export, summary): --period NAME, one of last-365-days,\n"
    "  last-30-days, this-month, this-year, last-month (the whole previous month),\n"
    "  today, yesterday, this-week, last-week (ISO weeks, Monday to Sunday),\n"
    "  last-year; the default is last-30-days. Or --from DAY [--to DAY], both days\n"
    "  included, --to today when left out. DAY is a date YYYY-MM-DD, a month\n"
    "  YYYY-MM, a year YYYY or an ISO week YYYY-Www (--from its first day, --to its\n"
    "  last), today or yesterday.\n"
    "\n";

constexpr const char* k_summary_help =
    "SUMMARY (summary): one row per week, month or year of the period, oldest\n"
    "  first, gaps included, with a bar; --by is week for up to 92 days, month for\n"
    "  up to three years, year beyond. --target HOURS a week (else config.json's\n"
    "  \"weekly_target_hours\") adds each row's target, HOURS x its Monday-to-Friday\n"
    "  days / 5, the difference and the running balance.\n"
    "  Public holidays and leave are not known to plivex.\n"
    "\n";

constexpr const char* k_footer =
    "Environment:\n"
    "  PLIVEX_EMAIL, PLIVEX_PASSWORD  the credentials, also from a .env file; else\n"
    "                                 the keyring's (see login), else asked for\n"
    "                                 only when standard input is a terminal\n"
    "  PLIVEX_BASE_URL                the service's HTTPS origin\n"
    "  PLIVEX_CA_BUNDLE               certificates to trust for it (a PEM file)\n"
    "  PLIVEX_MAX_PARALLEL            shift requests in flight at once, 1 to 64\n"
    "                                 (default: all, up to 100, over HTTP/2; 6 over\n"
    "                                 HTTP/1.1)\n"
    "\n"
    "Exit status:\n"
    "  0  success\n"
    "  1  sign-in failed, or the data could not be fetched or written\n"
    "  2  the command line is wrong\n"
    "  3  the data arrived only in part (some requests failed); nothing is\n"
    "     written then, unless --allow-partial is given";

constexpr const char* k_commands[] = {"report", "export", "summary", "profile", "login", "logout"};

// Options as "--format FORMAT": the relations between them are said in the
// footer rather than repeated on every line.
class PlainFormatter : public CLI::Formatter {
 public:
  std::string make_option_opts(const CLI::Option* option) const override {
    return option->get_type_size() == 0 ? std::string() : " " + option->get_type_name();
  }
};

// The options that choose a period, on `command`.
struct PeriodOptions {
  std::string name;
  std::string from;
  std::string to;
  CLI::Option* name_option = nullptr;
  CLI::Option* from_option = nullptr;
  CLI::Option* to_option = nullptr;

  void add_to(CLI::App& command) {
    std::vector<std::string> names;
    for (const workdays::PresetNames& preset : workdays::period_presets()) {
      names.emplace_back(preset.name);
    }
    name_option = command.add_option("--period", name, "the period by name (see PERIOD)")
                      ->type_name("NAME")
                      ->check(CLI::IsMember(names));
    from_option = command.add_option("--from", from, "the first day (see PERIOD)")->type_name("DAY");
    to_option = command.add_option("--to", to, "the last day (default: today)")->type_name("DAY");
    name_option->excludes(from_option)->excludes(to_option);
    to_option->needs(from_option);
  }
};

// --allow-partial, which like every other option may be given once.
void add_allow_partial(CLI::App& command, bool& allow_partial) {
  command
      .add_flag("--allow-partial", allow_partial,
                "write what arrived even when some requests failed")
      ->multi_option_policy(CLI::MultiOptionPolicy::Throw);
}

// What to suggest for a mistyped word, if anything: " (did you mean 'x'?)".
std::string suggestion_for(std::string_view typed, const std::vector<std::string>& candidates) {
  const auto closest = closest_word(typed, candidates);
  return closest ? " (did you mean '" + *closest + "'?)" : "";
}

// The long names of the options `command` takes, for suggestions.
std::vector<std::string> option_names(const CLI::App& command) {
  std::vector<std::string> names;
  for (const CLI::Option* option : command.get_options()) {
    for (const std::string& name : option->get_lnames()) {
      names.push_back("--" + name);
    }
  }
  return names;
}

// What is wrong with the first argument that looks like an option `command`
// does not have, such as a mistyped one, or that follows "--" (no command
// takes other arguments); std::nullopt when there is none. Looked for before
// parsing, so that "--formt csv" is named rather than "--format is required".
std::optional<std::string> first_unknown_argument(const CLI::App& command,
                                                  const std::vector<std::string>& arguments) {
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (argument == "--") {
      if (i + 1 < arguments.size()) {
        return "unexpected argument '" + arguments[i + 1] + "'";
      }
      break;
    }
    if (!argument.starts_with("-") || argument == "-") {
      continue;
    }
    const std::string name = argument.substr(0, argument.find('='));
    const CLI::Option* option = nullptr;
    for (const CLI::Option* candidate : command.get_options()) {
      if (candidate->check_name(name)) {
        option = candidate;
      }
    }
    if (option == nullptr) {
      return "The following argument was not expected: " + argument;
    }
    // The option's value follows it, and may itself start with a hyphen.
    if (option->get_type_size() != 0 && name == argument) {
      ++i;
    }
  }
  return std::nullopt;
}

// A usage error as one line: what is wrong and where help is; an unknown
// option gets a suggestion from `options`.
Answered usage_error(std::string what, const std::string& command,
                     const std::vector<std::string>& options = {}) {
  std::replace(what.begin(), what.end(), '\n', ' ');
  // CLI11's wording, put plainly.
  constexpr std::string_view k_twice = "At Most 1 required but received";
  constexpr std::string_view k_unexpected = "The following argument was not expected: ";
  constexpr std::string_view k_unexpected_ones = "The following arguments were not expected: ";
  if (const auto at = what.find(k_twice); at != std::string::npos) {
    what = what.substr(0, at) + "given more than once";
  } else if (what.starts_with(k_unexpected) || what.starts_with(k_unexpected_ones)) {
    // Several are listed last first: the first of them is named.
    std::string argument = what.substr(what.find(": ") + 2);
    argument = argument.substr(argument.rfind(' ') + 1);
    if (argument.starts_with("-")) {
      const std::string name = argument.substr(0, argument.find('='));
      what = "unknown option '" + argument + "'" + suggestion_for(name, options);
    } else {
      what = "unexpected argument '" + argument + "'";
    }
  } else if (const auto excludes = what.find(" excludes "); excludes != std::string::npos) {
    what = what.substr(0, excludes) + " cannot be given with " + what.substr(excludes + 10);
  } else if (const auto requires_ = what.find(" requires "); requires_ != std::string::npos) {
    what = what.substr(0, requires_) + " needs " + what.substr(requires_ + 10) + " too";
  }
  const std::string program = command.empty() ? "plivex" : "plivex " + command;
  return Answered{k_exit_usage, "", program + ": " + what + "; see '" + program + " --help'\n"};
}

// The days from --from's first to --to's last (today's when --to is not
// given), midnights.
std::optional<workdays::Period> read_days(const PeriodOptions& options,
                                          calendar::LocalDateTime now, std::string& error) {
  const calendar::Date today = calendar::calendar_date(now);
  const bool to_given = !options.to_option->empty();
  const auto from = workdays::read_day_span(options.from, today);
  const auto to =
      to_given ? workdays::read_day_span(options.to, today) : workdays::DaySpan{today, today};
  const std::string to_words = to_given ? "--to " + options.to : std::string("today");
  const auto not_a_day = [](const char* option, const std::string& word) {
    return std::string(option) + ": '" + word + "' is not a date of the form " +
           std::string(workdays::k_day_span_forms);
  };
  if (!from) {
    error = not_a_day("--from", options.from);
  } else if (!to) {
    error = not_a_day("--to", options.to);
  } else if (from->first > to->last) {
    error = "--from " + options.from + " is after " + to_words;
  } else if (const workdays::Period days{calendar::LocalDateTime{from->first},
                                         calendar::LocalDateTime{to->last}};
             workdays::exceeds_longest_period(days)) {
    error = "--from " + options.from + " to " + to_words + " is longer than " +
            std::to_string(workdays::k_longest_period_years) + " years";
  } else {
    return days;
  }
  return std::nullopt;
}

}  // namespace

std::variant<std::monostate, CommandLine, Answered> parse_command_line(
    const std::vector<std::string>& arguments, calendar::LocalDateTime now) {
  if (arguments.empty()) {
    return std::monostate{};
  }
  const std::vector<std::string> commands(std::begin(k_commands), std::end(k_commands));
  const std::string& first = arguments.front();
  // "plivex help [COMMAND]" is "plivex [COMMAND] --help".
  if (first == "help") {
    if (arguments.size() == 1) {
      return parse_command_line({"--help"}, now);
    }
    if (arguments.size() == 2 &&
        std::find(commands.begin(), commands.end(), arguments[1]) != commands.end()) {
      return parse_command_line({arguments[1], "--help"}, now);
    }
    if (arguments.size() == 2) {
      return usage_error(
          "unknown command '" + arguments[1] + "'" + suggestion_for(arguments[1], commands), "");
    }
    return usage_error("help takes one command at most", "");
  }
  if (first == "--") {
    return usage_error(arguments.size() > 1 ? "unexpected argument '" + arguments[1] + "'"
                                            : std::string("a command is needed"),
                       "");
  }
  if (!first.starts_with("-") &&
      std::find(commands.begin(), commands.end(), first) == commands.end()) {
    return usage_error("unknown command '" + first + "'" + suggestion_for(first, commands), "");
  }

  CLI::App app(k_description, "plivex");
  auto formatter = std::make_shared<PlainFormatter>();
  formatter->label("SUBCOMMAND", "COMMAND");
  app.formatter(formatter);
  app.footer(std::string(k_period_help) + k_summary_help + k_footer);
  app.set_help_flag("-h,--help", "print this help and exit");
  app.set_version_flag("-V,--version", std::string("plivex ") + PLIVEX_VERSION,
                       "print the version and exit");
  app.require_subcommand(0, 1);
  app.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::Throw);

  CommandLine line;
  std::string report_format = "table";
  std::string export_format;
  std::string output;

  CLI::App* report = app.add_subcommand("report", "worked days to standard output");
  PeriodOptions report_period;
  report_period.add_to(*report);
  report->add_option("--format", report_format, "table (the report as on screen), csv or json")
      ->type_name("FORMAT")
      ->check(CLI::IsMember({"table", "csv", "json"}));
  add_allow_partial(*report, line.allow_partial);

  CLI::App* export_command =
      app.add_subcommand("export", "worked days to a CSV, JSON or XLSX file");
  PeriodOptions export_period;
  export_period.add_to(*export_command);
  export_command->add_option("--format", export_format, "csv, json or xlsx")
      ->type_name("FORMAT")
      ->required()
      ->check(CLI::IsMember({"csv", "json", "xlsx"}));
  export_command
      ->add_option("-o,--output", output,
                   "the file (default: the dialogue's name); - for standard output")
      ->type_name("FILE");
  add_allow_partial(*export_command, line.allow_partial);

  // The summary: weeks, months or years at a glance.
  CLI::App* summary =
      app.add_subcommand("summary", "hours per week, month or year, with bars and a target");
  PeriodOptions summary_period;
  summary_period.add_to(*summary);
  std::vector<std::string> grouping_names;
  for (const workdays::GroupingNames& names : workdays::groupings()) {
    grouping_names.emplace_back(names.name);
  }
  std::string grouping_name;
  summary->add_option("--by", grouping_name, "week, month or year (see SUMMARY)")
      ->type_name("UNIT")
      ->check(CLI::IsMember(grouping_names));
  std::string target_hours;
  summary->add_option("--target", target_hours, "hours a week to measure against (see SUMMARY)")
      ->type_name("HOURS");
  std::string summary_format = "table";
  summary->add_option("--format", summary_format, "table (with bars, the default), csv, json or xlsx")
      ->type_name("FORMAT")
      ->check(CLI::IsMember({"table", "csv", "json", "xlsx"}));
  summary->add_option("-o,--output", output, "the file; - (the default) for standard output")
      ->type_name("FILE");
  add_allow_partial(*summary, line.allow_partial);

  CLI::App* profile = app.add_subcommand("profile", "the sign-in profile as JSON, tokens masked");

  CLI::App* login = app.add_subcommand(
      "login", "check your e-mail and password and store the password in the keyring");
  CLI::App* logout = app.add_subcommand("logout", "remove the passwords stored in the keyring");
  std::string email;
  logout->add_option("--email", email, "only this account's password")->type_name("EMAIL");

  const auto subcommands = {report, export_command, summary, profile, login, logout};
  for (CLI::App* command : subcommands) {
    command->group("Commands");
    command->formatter(app.get_formatter());
    const bool takes_a_period =
        command == report || command == export_command || command == summary;
    std::string footer = takes_a_period ? std::string(k_period_help) : std::string();
    if (command == summary) {
      footer += k_summary_help;
    }
    command->footer(footer + k_footer);
    command->set_help_flag("-h,--help", "print this help and exit");
  }

  for (const CLI::App* command : subcommands) {
    if (command->get_name() == first) {
      const std::vector<std::string> rest(arguments.begin() + 1, arguments.end());
      if (const auto unknown = first_unknown_argument(*command, rest)) {
        return usage_error(*unknown, first, option_names(*command));
      }
    }
  }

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
    const CLI::App* in = nullptr;
    for (CLI::App* command : subcommands) {
      if (command->parsed()) {
        in = command;
      }
    }
    return usage_error(error.what(), in != nullptr ? in->get_name() : "",
                       option_names(in != nullptr ? *in : app));
  }
  PeriodOptions* period = nullptr;
  const CLI::App* parsed = nullptr;
  if (report->parsed()) {
    line.command = Command::report;
    line.report_format = report_format == "csv"    ? ReportFormat::csv
                         : report_format == "json" ? ReportFormat::json
                                                   : ReportFormat::table;
    period = &report_period;
    parsed = report;
  } else if (export_command->parsed()) {
    line.command = Command::export_days;
    line.export_format =
        report::export_format_with_extension(export_format).value_or(report::ExportFormat::csv);
    if (!export_command->get_option("--output")->empty()) {
      line.output = output;
    }
    period = &export_period;
    parsed = export_command;
  } else if (summary->parsed()) {
    line.command = Command::summary;
    line.grouping = workdays::grouping_named(grouping_name);
    if (!summary->get_option("--target")->empty()) {
      line.weekly_target = workdays::read_weekly_target(target_hours);
      if (!line.weekly_target) {
        return usage_error("--target: '" + target_hours +
                               "' is not a number of hours from 0 to 168 (a week)",
                           "summary");
      }
    }
    line.summary_format = report::export_format_with_extension(summary_format);
    if (!summary->get_option("--output")->empty()) {
      line.output = output;
    }
    period = &summary_period;
    parsed = summary;
  } else if (profile->parsed()) {
    line.command = Command::profile;
    return line;
  } else if (login->parsed()) {
    line.command = Command::login;
    return line;
  } else if (logout->parsed()) {
    line.command = Command::logout;
    if (!logout->get_option("--email")->empty()) {
      line.email = email;
    }
    return line;
  } else {
    return usage_error("a command is needed", "");
  }

  if (!period->from_option->empty()) {
    std::string error;
    const auto days = read_days(*period, now, error);
    if (!days) {
      return usage_error(error, parsed->get_name());
    }
    line.period = *days;
  } else {
    // CLI11 has checked that a name given is one of the presets'.
    line.period = workdays::preset_period(
        workdays::preset_named(period->name).value_or(workdays::PeriodPreset::last_30_days), now);
  }
  return line;
}

}  // namespace plivex::app

// SPDX-License-Identifier: MIT
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace plivex::app {

struct Action;

// What a shell may offer after an option.
enum class ValueCompletion {
  none,   // a flag, or free text (hours, an e-mail address)
  words,  // one of the option's words
  days,   // a day typed, or one of the day words (today, yesterday)
  files,  // a file name
};

// One option of the commands: its names as CLI11 takes them ("-o,--output"),
// the name of its value (empty: a flag), whether an action takes it, its
// help, the words it takes (none: any text), what a shell may complete
// after it, and how it goes with the others. The table's order is the order
// --help and the completions list options in.
struct OptionRow {
  std::string_view names;
  std::string_view value_name;
  bool (*taken_by)(const Action& action);
  std::string (*help)(const Action& action);
  std::vector<std::string> (*words)(const Action& action);
  ValueCompletion completion;
  std::string_view excludes = {};  // options it cannot be given with, blank-separated
  std::string_view needs = {};     // the option it cannot be given without

  // The long name, "--output".
  std::string_view long_name() const;
  // The short name, "-o"; empty when there is none.
  std::string_view short_name() const;
};

// Every option, in the order listed.
std::span<const OptionRow> options();

// The options `action` takes, in the table's order.
std::vector<const OptionRow*> options_of(const Action& action);

// The long names in a blank-separated list of them.
std::vector<std::string_view> names_in(std::string_view list);

// The words a day may be given by besides a date, a month, a year or a week.
std::vector<std::string> day_words();

}  // namespace plivex::app

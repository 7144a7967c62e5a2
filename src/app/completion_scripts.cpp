// SPDX-License-Identifier: MIT
#include "app/completion_scripts.hpp"

#include <string_view>
#include <utility>
#include <vector>

#include "app/actions.hpp"
#include "app/command_help.hpp"
#include "app/options.hpp"
#include "app/texts.hpp"

namespace plivex::app {
namespace {

// The table's commands, in order.
std::vector<const Action*> commands() {
  // The pointers lead into what actions() returns, so they hold only as long as that table does.
  // Rows with an empty word are left out, since there is nothing to type for them.
  std::vector<const Action*> found;
  for (const Action& action : actions()) {
    if (!action.word.empty()) {
      found.push_back(&action);
    }
  }
  return found;
}

// The separator goes in only once the result has some text, so a leading empty word leaves no
// trace: {"", "a"} gives "a", while {"a", ""} still gets a separator at its end.
std::string joined_by(const std::vector<std::string>& words, std::string_view separator) {
  std::string out;
  for (const std::string& word : words) {
    out += (out.empty() ? "" : std::string(separator)) + word;
  }
  return out;
}

// The commands that take `option`, grouped by what `key` makes of them, in
// the order the groups are first met: one line of a script per group.
template <typename Key>
std::vector<std::pair<std::string, std::vector<std::string>>> grouped(
    const std::vector<const Action*>& candidates, Key key) {
  // A vector searched from the front, not a map, keeps the groups in the order they are met.
  // Commands a, b, c with keys x, y, x give x: {a, c} and y: {b}.
  std::vector<std::pair<std::string, std::vector<std::string>>> groups;
  for (const Action* action : candidates) {
    const std::string value = key(*action);
    auto group = groups.begin();
    while (group != groups.end() && group->first != value) {
      ++group;
    }
    if (group == groups.end()) {
      groups.push_back({value, {}});
      // push_back() may move the vector's storage, so the iterator has to be taken again before it
      // is used.
      group = std::prev(groups.end());
    }
    group->second.emplace_back(action->word);
  }
  return groups;
}

// The commands keep their table order here, which fixes the order of the groups and of the names
// inside each group in the scripts.
std::vector<const Action*> taking(const OptionRow& option) {
  std::vector<const Action*> found;
  for (const Action* action : commands()) {
    if (option.taken_by(*action)) {
      found.push_back(action);
    }
  }
  return found;
}

// The words a shell offers after `option` on `action`'s command line.
std::vector<std::string> value_words(const OptionRow& option, const Action& action) {
  // Day options share one list of words and never ask the row's own function.
  if (option.completion == ValueCompletion::days) {
    return day_words();
  }
  // A row without a word function gives no words. The callers turn that into an empty list, not
  // into a lack of completion.
  return option.words != nullptr ? option.words(action) : std::vector<std::string>{};
}

// An option's help without its pointer to a section of --help.
std::string brief(const OptionRow& option, const Action& action) {
  std::string help = option.help(action);
  // Cuts from the space before the parenthesis through the closing one: "abc (see X) d" has the
  // match at 3 and ')' at 10, so 8 characters go and "abc d" stays. Without a ')' the count wraps
  // round to a huge number and erase() cuts to the end of the string. Only the first pointer is
  // removed.
  if (const auto see = help.find(" (see "); see != std::string::npos) {
    help.erase(see, help.find(')', see) + 1 - see);
  }
  return help;
}

// `text` in single quotes for a shell that ends a quote at ' (bash, zsh).
std::string shell_quoted(std::string_view text) {
  std::string out = "'";
  for (const char c : text) {
    // A quote cannot be escaped inside single quotes, so the string is closed, an escaped quote
    // added and a new string opened: it's becomes 'it'\''s'.
    out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  }
  return out + "'";
}

std::string command_list() { return joined_by(command_names(), " "); }

std::string help_text() { return std::string(command_text(TextId::help_help_flag)); }

// bash: what follows an option, for each option that takes a value.
std::string bash_values() {
  std::string out;
  for (const OptionRow& option : options()) {
    // A flag gets no branch, so after it the script goes on to offer the command's own words.
    if (option.value_name.empty()) {
      continue;
    }
    const std::string short_name(option.short_name());
    // Builds the pattern of a case branch, such as "-x | --long)", so that both spellings of an
    // option share one branch.
    out += "    " + (short_name.empty() ? "" : short_name + " | ") +
           std::string(option.long_name()) + ")\n";
    // compgen prints one name a line and mapfile reads by line, so a name with spaces stays whole.
    // compopt tells bash that the replies are file names; its errors are dropped so that they
    // never show up at the prompt.
    if (option.completion == ValueCompletion::files) {
      out +=
          "      compopt -o filenames 2>/dev/null\n"
          "      mapfile -t COMPREPLY < <(compgen -f -- \"$cur\")\n";
    } else if (option.completion != ValueCompletion::none) {
      // One option may take different words under different commands, so a second case on $command
      // picks the list. Commands with the same list share a branch, and a command that does not
      // take the option matches none.
      out += "      case $command in\n";
      for (const auto& [words, group] : grouped(taking(option), [&](const Action& action) {
             return joined_by(value_words(option, action), " ");
           })) {
        out += "        " + joined_by(group, " | ") + ") mapfile -t COMPREPLY < <(compgen -W \"" +
               words + "\" -- \"$cur\") ;;\n";
      }
      out += "      esac\n";
    }
    // The return comes even where the option has no known values. Without it the script would run
    // on and offer option names where a value belongs.
    out += "      return\n      ;;\n";
  }
  return out;
}

// An action's words as a shell offers them: the commands' names where it
// takes one, its options' long names, a short one after its long one, --help
// last.
std::string option_words(const Action& action) {
  std::vector<std::string> words;
  if (action.takes.command_name) {
    words = command_names();
  }
  for (const OptionRow* option : options_of(action)) {
    words.emplace_back(option->long_name());
    if (!option->short_name().empty()) {
      words.emplace_back(option->short_name());
    }
  }
  words.emplace_back("--help");
  return joined_by(words, " ");
}

// zsh: one option's spec for _arguments.
std::string zsh_spec(const OptionRow& option, const Action& action) {
  // Builds the pieces of an _arguments spec: names to exclude in parentheses, the option's name,
  // its help in brackets, then ":value:" and what completes the value.
  std::string spec;
  if (!option.excludes.empty()) {
    spec += "(" + std::string(option.excludes) + ")";
  }
  std::string names = std::string(option.long_name());
  if (!option.short_name().empty()) {
    // Both names stand in the exclusion list, so once one spelling is on the line the other is not
    // offered.
    spec = "(" + std::string(option.short_name()) + " " + names + ")";
    names = "{" + std::string(option.short_name()) + "," + names + "}";
  }
  std::string described = "[" + brief(option, action) + "]";
  if (!option.value_name.empty()) {
    std::string value(option.value_name);
    for (char& c : value) {
      // Shifts each letter from upper to lower case by its distance from 'A', so DAY becomes day.
      // This works for A to Z alone; a value name with any other character would come out garbled.
      c = static_cast<char>(c - 'A' + 'a');
    }
    described += ":" + value + ":";
    if (option.completion == ValueCompletion::files) {
      described += "_files";
    } else if (option.completion != ValueCompletion::none) {
      described += "(" + joined_by(value_words(option, action), " ") + ")";
    }
  }
  // The braces must stay outside the quotes for zsh to expand them: '(-x
  // --long)'{-x,--long}'[help]' becomes two specs with the same start and end. A lone long name
  // needs no expansion and is quoted as one word.
  if (names.front() == '{') {
    return shell_quoted(spec) + names + shell_quoted(described);
  }
  return shell_quoted(spec + names + described);
}

// zsh: an action's options, the period's and the common ones first.
std::string zsh_arguments(const Action& action) {
  std::vector<std::string> specs;
  std::vector<std::string> rest;
  for (const OptionRow* option : options_of(action)) {
    const bool first = !option->excludes.empty() || option->long_name() == "--allow-partial";
    (first ? specs : rest).push_back(zsh_spec(*option, action));
  }
  // The list "(- *)" makes --help exclude all other options and arguments. It is added after the
  // first group and before the rest, which sets its place in the list.
  specs.push_back("'(- *)'{-h,--help}" + shell_quoted("[" + help_text() + "]"));
  specs.insert(specs.end(), rest.begin(), rest.end());
  if (action.takes.command_name) {
    // The "1:" makes this the first positional argument, for a command that takes another
    // command's name.
    specs.push_back(shell_quoted("1:command:(" + command_list() + ")"));
  }
  // Each spec but the last is followed by a backslash and a line feed, so the shell reads them as
  // one call and the call ends after the last.
  return "          _arguments \\\n            " + joined_by(specs, " \\\n            ") + "\n";
}

// fish: `text` in fish's single quotes.
std::string fish_quoted(std::string_view text) {
  std::string out = "'";
  for (const char c : text) {
    // Inside single quotes fish takes a backslash as an escape before a quote or another
    // backslash, so both are escaped in place: it's becomes 'it\'s'. This differs from
    // shell_quoted(), and the two cannot be swapped.
    out += (c == '\'' || c == '\\') ? std::string("\\") + c : std::string(1, c);
  }
  return out + "'";
}

// fish: the lines that complete one option, one per group of commands that
// offer the same values after it.
std::string fish_option(const OptionRow& option) {
  std::string out;
  // The key holds the words, a line feed and the help, so commands share a line only when both
  // agree. The key is later split again, so nothing is worked out twice.
  const auto groups = grouped(taking(option), [&](const Action& action) {
    return joined_by(value_words(option, action), " ") + "\n" + brief(option, action);
  });
  for (const auto& [key, group] : groups) {
    // The first line feed is the border, so the words themselves must not contain one; the help
    // after it may.
    const std::string words = key.substr(0, key.find('\n'));
    const std::string help = key.substr(key.find('\n') + 1);
    out += "complete -c plivex -n \"__fish_seen_subcommand_from " + joined_by(group, " ") + "\"";
    if (!option.short_name().empty()) {
      // fish wants names without dashes, so one character is dropped here and two from the long
      // name: "-x" gives x and "--long" gives long.
      out += " -s " + std::string(option.short_name().substr(1));
    }
    out += " -l " + std::string(option.long_name().substr(2));
    if (option.completion == ValueCompletion::files) {
      // -F brings file names back for this option, against the script's general -f, and -r says
      // that a value must follow.
      out += " -r -F";
    } else if (!option.value_name.empty()) {
      // -x asks for a value and keeps file names out, so an option with no known words offers
      // nothing after it.
      out += " -x";
      if (!words.empty()) {
        out += " -a " + fish_quoted(words);
      }
    }
    out += " -d " + fish_quoted(help) + "\n";
  }
  return out;
}

}  // namespace

std::string bash_completion() {
  // The branch for "" serves a line on which no command has been typed yet.
  std::string words_by_command =
      "    \"\") words=\"" + command_list() + " --help --version\" ;;\n";
  // Commands with exactly the same option words share one branch.
  for (const auto& [words, group] : grouped(commands(), option_words)) {
    words_by_command += "    " + joined_by(group, " | ") + ") words=\"" + words + "\" ;;\n";
  }
  std::vector<std::string> names;
  for (const Action* action : commands()) {
    names.emplace_back(action->word);
  }
  // The loop stops before the word being typed, so a half-written command does not count. With =
  // as a word break, "--format=cs" arrives as three words: $prev is "=", and stepping back two
  // finds --format. Right after the "=", $cur is that sign itself, so it is emptied for all values
  // to match. The case on $prev must come before the one on $command, because its branches return.
  return "# SPDX-License-Identifier: MIT\n"
         "# bash completion for plivex, made from its tables when it is built: its\n"
         "# commands, their options, and the values an option takes right after it.\n"
         "_plivex() {\n"
         "  local cur=${COMP_WORDS[COMP_CWORD]}\n"
         "  local prev=${COMP_WORDS[COMP_CWORD - 1]}\n"
         "  local command=\"\" i\n"
         "  for ((i = 1; i < COMP_CWORD; i++)); do\n"
         "    case ${COMP_WORDS[i]} in\n"
         "      " +
         joined_by(names, " | ") +
         ")\n"
         "        command=${COMP_WORDS[i]}\n"
         "        break\n"
         "        ;;\n"
         "    esac\n"
         "  done\n"
         "  # --format=csv comes as \"--format\" \"=\" \"csv\" where = breaks words.\n"
         "  if [[ $prev == \"=\" && COMP_CWORD -ge 2 ]]; then\n"
         "    prev=${COMP_WORDS[COMP_CWORD - 2]}\n"
         "  elif [[ $cur == \"=\" ]]; then\n"
         "    prev=${COMP_WORDS[COMP_CWORD - 1]}\n"
         "    cur=\"\"\n"
         "  fi\n"
         "\n"
         "  case $prev in\n" +
         bash_values() +
         "  esac\n"
         "\n"
         "  local words\n"
         "  case $command in\n" +
         words_by_command +
         "  esac\n"
         "  mapfile -t COMPREPLY < <(compgen -W \"$words\" -- \"$cur\")\n"
         "}\n"
         "complete -F _plivex plivex\n";
}

std::string zsh_completion() {
  // Two texts grow in one pass: "word:about" pairs for _describe, which splits them at the colon,
  // and one case branch of options for each command.
  std::string described;
  std::string by_command;
  for (const Action* action : commands()) {
    described +=
        "        " +
        shell_quoted(std::string(action->word) + ":" + std::string(command_text(action->about))) + "\n";
    by_command +=
        "        " + std::string(action->word) + ")\n" + zsh_arguments(*action) + "          ;;\n";
  }
  // The first _arguments call handles only the global flags and the command's place, then sets
  // $state. With "*::" zsh narrows $words to the remaining arguments, so $words[1] is the command
  // by the time the inner case reads it.
  return "#compdef plivex\n"
         "# SPDX-License-Identifier: MIT\n"
         "# zsh completion for plivex, made from its tables when it is built: its\n"
         "# commands, their options, and the values an option takes.\n"
         "\n"
         "_plivex() {\n"
         "  local curcontext=$curcontext state line\n"
         "  _arguments -C \\\n"
         "    '(- *)'{-h,--help}'[" +
         help_text() +
         "]' \\\n"
         "    '(- *)'{-V,--version}'[" +
         std::string(command_text(TextId::help_version_flag)) +
         "]' \\\n"
         "    '1:command:->command' \\\n"
         "    '*::argument:->argument' && return\n"
         "  case $state in\n"
         "    command)\n"
         "      local -a commands=(\n" +
         described +
         "      )\n"
         "      _describe -t commands command commands\n"
         "      ;;\n"
         "    argument)\n"
         "      case $words[1] in\n" +
         by_command +
         "      esac\n"
         "      ;;\n"
         "  esac\n"
         "}\n"
         "\n"
         "_plivex \"$@\"\n";
}

std::string fish_completion() {
  // Holds until a command's name is on the line, so the commands, and --version with them, are
  // offered only before one is chosen. The variable it names is set at the top of the script, so
  // that line must come before any use.
  const std::string none_yet = "\"not __fish_seen_subcommand_from $plivex_commands\"";
  std::string out =
      "# SPDX-License-Identifier: MIT\n"
      "# fish completion for plivex, made from its tables when it is built: its\n"
      "# commands, their options, and the values an option takes.\n"
      "\n"
      "set -l plivex_commands " +
      command_list() +
      "\n"
      "\n"
      "complete -c plivex -f\n"
      "complete -c plivex -n " +
      none_yet + " -s h -l help -d " + fish_quoted(help_text()) + "\n" + "complete -c plivex -n " +
      none_yet + " -s V -l version -d " + fish_quoted(command_text(TextId::help_version_flag)) +
      "\n";
  for (const Action* action : commands()) {
    out += "complete -c plivex -n " + none_yet + " -a " + std::string(action->word) + " -d " +
           fish_quoted(command_text(action->about)) + "\n";
  }
  // The first --help line stops applying once a command is seen, so a second one covers the time
  // after it.
  out +=
      "\ncomplete -c plivex -n \"__fish_seen_subcommand_from $plivex_commands\" -s h -l help "
      "-d " +
      fish_quoted(help_text()) + "\n";
  for (const OptionRow& option : options()) {
    out += fish_option(option);
  }
  // Commands that take a command's name get the full list as arguments.
  for (const Action* action : commands()) {
    if (action->takes.command_name) {
      out += "complete -c plivex -n \"__fish_seen_subcommand_from " + std::string(action->word) +
             "\" -a " + fish_quoted(command_list()) + "\n";
    }
  }
  return out;
}

}  // namespace plivex::app

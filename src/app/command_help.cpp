// SPDX-License-Identifier: MIT
#include "app/command_help.hpp"

#include <cstddef>
#include <string_view>

#include "app/actions.hpp"
#include "app/period_words.hpp"
#include "app/texts.hpp"
#include "contract/country.hpp"

namespace plivex::app {
namespace {

// "a, b, c".
std::string joined(const std::vector<std::string>& words) {
  std::string out;
  for (const std::string& word : words) {
    // An empty out marks the first word, so the comma goes before each later one and an empty list
    // gives an empty string.
    out += (out.empty() ? "" : ", ") + word;
  }
  return out;
}

// Splits `text` at `separator`, empty pieces included.
std::vector<std::string_view> split(std::string_view text, char separator) {
  std::vector<std::string_view> pieces;
  // The pieces are views into text, so text must outlive them. A trailing separator leaves start
  // equal to the size, where substr still gives an empty piece: "a,b," splits into "a", "b" and
  // "".
  for (std::size_t start = 0;;) {
    const std::size_t stop = text.find(separator, start);
    // On the last piece stop is npos, and substr cuts the oversized count down to the end of text.
    pieces.push_back(text.substr(start, stop - start));
    if (stop == std::string_view::npos) {
      return pieces;
    }
    start = stop + 1;
  }
}

// `text` wrapped, each of its lines a paragraph of its own, with two blanks
// before every line but a section's first, and an empty line after it.
std::string wrapped(std::string_view text) {
  std::string out;
  bool section_start = true;
  for (const std::string_view paragraph : split(text, '\n')) {
    std::string line = section_start ? "" : "  ";
    bool line_has_words = false;
    for (const std::string_view word : split(paragraph, ' ')) {
      // The 1 is the blank that would join the word. With a width of 78, a line of 70 still takes
      // a word of 7 but not one of 8. Sizes are bytes, not columns. Without line_has_words, a word
      // too long for any line would first push out a line holding just the indent.
      if (line_has_words && line.size() + 1 + word.size() > k_help_width) {
        out += line + '\n';
        line = "  ";
        line_has_words = false;
      }
      line += line_has_words ? " " : "";
      line += word;
      // Set for an empty piece too, so runs of blanks within a line survive: "a  b" splits into
      // "a", "" and "b" and comes out with both blanks.
      line_has_words = true;
    }
    out += line + '\n';
    section_start = false;
  }
  return out + '\n';
}

// The paragraph on periods: the commands that take one, the presets' names
// with what --help says of them, the default.
std::string period_help() {
  std::vector<std::string> names;
  for (const PresetNames& preset : period_presets()) {
    names.push_back(std::string(preset.name) +
                    (preset.note ? std::string(command_text(*preset.note)) : ""));
  }
  const std::string named = joined(names);
  const std::string commands = joined(commands_taking_a_period());
  std::string default_name;
  for (const PresetNames& preset : period_presets()) {
    // This is the preset read_period falls back on when a command sets no default_period of its
    // own.
    if (preset.preset == k_default_preset) {
      default_name = preset.name;
    }
  }
  return wrapped(fill(command_text(TextId::help_period), {commands, named, default_name}));
}

// A section of --help after the options, and what it is about: the
// commands it shows on, named in its heading.
struct HelpSection {
  TextId text;
  // A plain function pointer, so the lambdas given for it must capture nothing. The same test
  // decides whether a command's help shows the section and which commands fill its text.
  bool (*about)(const Action& action);
};

constexpr HelpSection k_sections[] = {
    {TextId::help_summary, [](const Action& action) { return action.takes.grouping; }},
    {TextId::help_shifts, [](const Action& action) { return action.takes.fold == Fold::shifts; }},
    {TextId::help_balance, [](const Action& action) { return action.takes.as_of; }},
    {TextId::help_shifts, [](const Action& action) { return action.takes.fold == Fold::shifts; }},
    {TextId::help_contract, [](const Action& action) { return action.takes.holidays; }},
};

// The commands `about` holds for, in the table's order.
std::vector<std::string> commands_where(bool (*about)(const Action&)) {
  std::vector<std::string> words;
  for (const Action& action : actions()) {
    // Actions without a word cannot be typed as commands, so they are dropped before about is
    // asked.
    if (!action.word.empty() && about(action)) {
      words.emplace_back(action.word);
    }
  }
  return words;
}

}  // namespace

std::string country_codes() {
  std::vector<std::string> codes;
  for (const contract::Country& country : contract::countries()) {
    codes.emplace_back(country.code);
  }
  return joined(codes);
}

std::string listed_with_or(const std::vector<std::string>& words) {
  std::string listing;
  for (std::size_t i = 0; i < words.size(); ++i) {
    // With three words, i = 1 gets a comma and i = 2 gets list_or; with two, i = 1 is already the
    // last. No blanks are added around list_or, so the text must hold its own.
    if (i > 0) {
      listing += i + 1 == words.size() ? command_text(TextId::list_or) : ", ";
    }
    listing += words[i];
  }
  return listing;
}

std::string help_footer(const Action* command) {
  std::string footer;
  if (command == nullptr || command->takes.period) {
    footer += period_help();
  }
  for (const HelpSection& section : k_sections) {
    // The null test must come first, since about dereferences the command.
    if (command == nullptr || section.about(*command)) {
      // Even in one command's help, the text is filled with all the commands the section is about,
      // then the country codes.
      footer += wrapped(fill(command_text(section.text),
                             {joined(commands_where(section.about)), country_codes()}));
    }
  }
  // Help itself reads no environment.
  if (command == nullptr || !command->takes.command_name) {
    // Added without wrapped, so the text must bring its own line breaks.
    footer += command_text(TextId::help_environment);
  }
  return footer + std::string(command_text(command != nullptr ? command->exit_statuses
                                                              : TextId::help_exit_statuses));
}

std::string format_help(const Action& command) {
  std::vector<std::string> words = format_names(command);
  for (std::size_t i = 0; i < words.size(); ++i) {
    if (command.takes.default_format_note &&
        command.takes.formats[i] == command.takes.default_format) {
      words[i] += command_text(*command.takes.default_format_note);
    }
  }
  return listed_with_or(words);
}

std::string output_help(const Action& command) {
  // Every rule other than file gets the screen text.
  return std::string(command_text(command.takes.output == OutputRule::file
                                      ? TextId::option_output_file
                                      : TextId::option_output_screen));
}

std::string grouping_help() {
  return fill(command_text(TextId::option_by), {listed_with_or(grouping_names())});
}

std::vector<std::string> period_names() {
  std::vector<std::string> names;
  for (const PresetNames& preset : period_presets()) {
    names.emplace_back(preset.name);
  }
  return names;
}

std::vector<std::string> format_names(const Action& command) {
  std::vector<std::string> names;
  for (const report::ExportFormat format : command.takes.formats) {
    names.emplace_back(report::format_row(format).word);
  }
  return names;
}

std::vector<std::string> grouping_names() {
  std::vector<std::string> names;
  for (const GroupingNames& grouping : groupings()) {
    names.emplace_back(grouping.name);
  }
  return names;
}

std::vector<std::string> command_names() {
  // The test accepts everything, yet commands_where still leaves out actions without a word.
  return commands_where([](const Action&) { return true; });
}

std::vector<std::string> commands_taking_a_period() {
  // The same flag makes read_request read a period, so the help and the parser agree on which
  // commands take one.
  return commands_where([](const Action& action) { return action.takes.period; });
}

}  // namespace plivex::app

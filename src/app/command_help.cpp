// SPDX-License-Identifier: MIT
#include "app/command_help.hpp"

#include <cstddef>
#include <string_view>

#include "app/actions.hpp"
#include "app/period_words.hpp"
#include "app/texts.hpp"

namespace plivex::app {
namespace {

// Help paragraphs are wrapped to this many columns, with two blanks before
// every line but a section's first.
constexpr std::size_t k_help_width = 78;

// Splits `text` at `separator`, empty pieces included.
std::vector<std::string_view> split(std::string_view text, char separator) {
  std::vector<std::string_view> pieces;
  for (std::size_t start = 0;;) {
    const std::size_t stop = text.find(separator, start);
    pieces.push_back(text.substr(start, stop - start));
    if (stop == std::string_view::npos) {
      return pieces;
    }
    start = stop + 1;
  }
}

// `text` wrapped, each of its lines a paragraph of its own, and an empty line
// after it.
std::string wrapped(std::string_view text) {
  std::string out;
  bool section_start = true;
  for (const std::string_view paragraph : split(text, '\n')) {
    std::string line = section_start ? "" : "  ";
    bool line_has_words = false;
    for (const std::string_view word : split(paragraph, ' ')) {
      if (line_has_words && line.size() + 1 + word.size() > k_help_width) {
        out += line + '\n';
        line = "  ";
        line_has_words = false;
      }
      line += line_has_words ? " " : "";
      line += word;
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
  std::string named;
  for (const std::string& name : names) {
    named += (named.empty() ? "" : ", ") + name;
  }
  std::string commands;
  for (const std::string& command : commands_taking_a_period()) {
    commands += (commands.empty() ? "" : ", ") + command;
  }
  std::string default_name;
  for (const PresetNames& preset : period_presets()) {
    if (preset.preset == k_default_preset) {
      default_name = preset.name;
    }
  }
  return wrapped(fill(command_text(TextId::help_period), {commands, named, default_name}));
}

}  // namespace

std::string listed_with_or(const std::vector<std::string>& words) {
  std::string listing;
  for (std::size_t i = 0; i < words.size(); ++i) {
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
  for (const Action& action : actions()) {
    if (action.help_section && (command == nullptr || command == &action)) {
      footer += wrapped(command_text(*action.help_section));
    }
  }
  return footer + std::string(command_text(TextId::help_footer));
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

std::vector<std::string> commands_taking_a_period() {
  std::vector<std::string> words;
  for (const Action& action : actions()) {
    if (!action.word.empty() && action.takes.period) {
      words.emplace_back(action.word);
    }
  }
  return words;
}

}  // namespace plivex::app

// SPDX-License-Identifier: MIT
#include "app/help_formatter.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "app/command_help.hpp"
#include "ui/terminal_text.hpp"

namespace plivex::app {
namespace {

// `name` in lines of at most k_help_width columns, broken after a comma, the
// lines after the first lined up after its "{".
std::vector<std::string> name_lines(const std::string& name) {
  std::vector<std::string> lines = {""};
  const std::string indent(std::min(name.find('{') + 1, name.size()), ' ');
  for (std::size_t start = 0; start < name.size();) {
    const std::size_t comma = name.find(',', start);
    const std::size_t end = comma == std::string::npos ? name.size() : comma + 1;
    const std::string piece = name.substr(start, end - start);
    if (!lines.back().empty() && lines.back().size() + piece.size() > k_help_width) {
      lines.push_back(indent);
    }
    lines.back() += piece;
    start = end;
  }
  return lines;
}

// A line of --help's two columns, the name (an option with its value, a
// command) at the left and its description from `column` on, each wrapped
// to k_help_width columns: a name too wide for its column puts the
// description on the lines after it.
std::string two_columns(const std::string& name, const std::string& description,
                        std::size_t column) {
  std::vector<std::string> lines = name_lines("  " + name);
  const auto description_width = static_cast<int>(k_help_width - column);
  bool beside = lines.size() == 1 && lines.back().size() < column;
  const std::vector<std::string> pieces = description.empty()
                                              ? std::vector<std::string>{}
                                              : ui::wrap_words(description, description_width);
  for (const std::string& piece : pieces) {
    if (!beside) {
      lines.emplace_back();
    }
    lines.back() += std::string(column - lines.back().size(), ' ') + piece;
    beside = false;
  }
  std::string out;
  for (const std::string& line : lines) {
    out += line + "\n";
  }
  return out;
}

// The formatter of help_formatter().
class PlainFormatter : public CLI::Formatter {
 public:
  std::string make_option_opts(const CLI::Option* option) const override {
    return option->get_type_size() == 0 ? std::string() : " " + option->get_type_name();
  }
  std::string make_option(const CLI::Option* option, bool is_positional) const override {
    return two_columns(make_option_name(option, is_positional) + make_option_opts(option),
                       make_option_desc(option), get_column_width());
  }
  std::string make_subcommand(const CLI::App* command) const override {
    return two_columns(command->get_display_name(true), command->get_description(),
                       get_column_width());
  }
};

}  // namespace

std::shared_ptr<CLI::Formatter> help_formatter() { return std::make_shared<PlainFormatter>(); }

}  // namespace plivex::app

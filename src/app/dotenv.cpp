// SPDX-License-Identifier: MIT
#include "app/dotenv.hpp"

#include <fstream>
#include <sstream>

namespace plivex::app {
namespace {

bool is_blank(char c) { return c == ' ' || c == '\t'; }

bool is_name_start(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}

bool is_name_char(char c) {
  return is_name_start(c) || (c >= '0' && c <= '9') || c == '.' || c == '-';
}

std::string_view trim_blanks(std::string_view text) {
  while (!text.empty() && is_blank(text.front())) {
    text.remove_prefix(1);
  }
  while (!text.empty() && is_blank(text.back())) {
    text.remove_suffix(1);
  }
  return text;
}

// What may follow a closing quote: blanks, then nothing or a comment.
bool only_comment_left(std::string_view rest) {
  rest = trim_blanks(rest);
  return rest.empty() || rest.front() == '#';
}

std::optional<std::string> read_value(std::string_view text) {
  if (!text.empty() && text.front() == '\'') {
    const auto close = text.find('\'', 1);
    if (close == std::string_view::npos || !only_comment_left(text.substr(close + 1))) {
      return std::nullopt;
    }
    return std::string(text.substr(1, close - 1));
  }
  if (!text.empty() && text.front() == '"') {
    std::string value;
    for (std::size_t i = 1; i < text.size(); ++i) {
      const char c = text[i];
      if (c == '"') {
        if (!only_comment_left(text.substr(i + 1))) {
          return std::nullopt;
        }
        return value;
      }
      if (c == '\\' && i + 1 < text.size()) {
        const char next = text[i + 1];
        if (next == 'n' || next == '"' || next == '\\') {
          value += next == 'n' ? '\n' : next;
          ++i;
          continue;
        }
      }
      value += c;
    }
    return std::nullopt;  // no closing quote
  }
  // Unquoted: a comment starts at a "#" that follows a blank.
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '#' && (i == 0 || is_blank(text[i - 1]))) {
      text = text.substr(0, i);
      break;
    }
  }
  return std::string(trim_blanks(text));
}

std::optional<std::pair<std::string, std::string>> read_line(std::string_view line) {
  if (!line.empty() && line.back() == '\r') {
    line.remove_suffix(1);
  }
  line = trim_blanks(line);
  if (line.empty() || line.front() == '#') {
    return std::nullopt;
  }
  if (line.substr(0, 7) == "export " || line.substr(0, 7) == "export\t") {
    line = trim_blanks(line.substr(7));
  }
  if (line.empty() || !is_name_start(line.front())) {
    return std::nullopt;
  }
  std::size_t end = 1;
  while (end < line.size() && is_name_char(line[end])) {
    ++end;
  }
  std::string name(line.substr(0, end));
  std::string_view rest = trim_blanks(line.substr(end));
  if (rest.empty() || rest.front() != '=') {
    return std::nullopt;
  }
  auto value = read_value(trim_blanks(rest.substr(1)));
  if (!value) {
    return std::nullopt;
  }
  return std::pair{std::move(name), std::move(*value)};
}

}  // namespace

std::vector<std::pair<std::string, std::string>> parse_dotenv(std::string_view content) {
  std::vector<std::pair<std::string, std::string>> variables;
  while (!content.empty()) {
    const auto newline = content.find('\n');
    const std::string_view line = content.substr(0, newline);
    content = newline == std::string_view::npos ? std::string_view{} : content.substr(newline + 1);
    if (auto variable = read_line(line)) {
      variables.push_back(std::move(*variable));
    }
  }
  return variables;
}

std::optional<std::filesystem::path> find_dotenv(const std::filesystem::path& start) {
  std::error_code error;
  std::filesystem::path directory = std::filesystem::absolute(start, error);
  if (error) {
    return std::nullopt;
  }
  while (true) {
    const std::filesystem::path candidate = directory / ".env";
    if (std::filesystem::is_regular_file(candidate, error)) {
      return candidate;
    }
    if (!directory.has_relative_path()) {
      return std::nullopt;
    }
    directory = directory.parent_path();
  }
}

void load_dotenv(const std::filesystem::path& start, Environment& environment) {
  const auto path = find_dotenv(start);
  if (!path) {
    return;
  }
  std::ifstream in(*path, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  // Walked backwards so that, as with a map, a later line of the file wins
  // over an earlier one, while the environment wins over both.
  const auto variables = parse_dotenv(content.str());
  for (auto variable = variables.rbegin(); variable != variables.rend(); ++variable) {
    environment.set_if_absent(variable->first, variable->second);
  }
}

}  // namespace plivex::app

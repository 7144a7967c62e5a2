// SPDX-License-Identifier: MIT
#include "app/dotenv.hpp"

#include <string.h>

#include <algorithm>
#include <iterator>

#include "app/messages.hpp"
#include "files/whole_file.hpp"

namespace plivex::app {
namespace {

// Finds the nearest .env file, decides whether it may be used, parses it and hands the permitted
// variables to the environment. load_dotenv drives these steps: the search yields a path, the
// file's status is judged as part of reading it, and the text is split into lines, names and
// values. What went wrong is returned as data and put into words later by say_dotenv_warnings.
// Buffers that held values are overwritten once they have been used.
bool is_blank(char c) { return c == ' ' || c == '\t'; }

bool is_name_start(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }

// Digits, dots and hyphens may continue a name but not start one: "A1" is a name, "1A" is not.
bool is_name_char(char c) {
  return is_name_start(c) || (c >= '0' && c <= '9') || c == '.' || c == '-';
}

// Only narrows the view; no characters are copied.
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

// Expects text already trimmed at the front, since a quote counts only as the first character.
// std::nullopt means the value cannot be read, which is different from an empty value.
std::optional<std::string> read_value(std::string_view text) {
  if (!text.empty() && text.front() == '\'') {
    const auto close = text.find('\'', 1);
    if (close == std::string_view::npos || !only_comment_left(text.substr(close + 1))) {
      return std::nullopt;
    }
    // The closing quote's position counts the opening one: in 'abc' it is 4, so 3 characters are
    // taken from position 1. Nothing inside single quotes is an escape.
    return std::string(text.substr(1, close - 1));
  }
  if (!text.empty() && text.front() == '"') {
    std::string value;
    value.reserve(text.size());  // never grown: no unwiped copy of a secret
    for (std::size_t i = 1; i < text.size(); ++i) {
      const char c = text[i];
      if (c == '"') {
        if (!only_comment_left(text.substr(i + 1))) {
          return std::nullopt;
        }
        return value;
      }
      // A backslash before any other character is kept along with that character, so "a\tb" in
      // double quotes stays four characters and gains no tab.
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
    // A "#" inside a word belongs to the value: a#b is kept whole, a #b gives a, and a value that
    // starts with "#" is empty.
    if (text[i] == '#' && (i == 0 || is_blank(text[i - 1]))) {
      text = text.substr(0, i);
      break;
    }
  }
  return std::string(trim_blanks(text));
}

std::optional<std::pair<std::string, std::string>> read_line(std::string_view line) {
  // Lines are split at the newline alone, so a file with Windows line endings leaves a carriage
  // return here. It has to go before the trimming, which knows only spaces and tabs.
  if (!line.empty() && line.back() == '\r') {
    line.remove_suffix(1);
  }
  line = trim_blanks(line);
  if (line.empty() || line.front() == '#') {
    return std::nullopt;
  }
  // The prefix needs a blank after it, so "export=1" still defines a variable named export.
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
  // Blanks around the equals sign are accepted, but anything else between it and the name, as in
  // "A B=1", makes the line unreadable.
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
  constexpr std::string_view k_byte_order_mark = "\xEF\xBB\xBF";
  if (content.starts_with(k_byte_order_mark)) {
    content.remove_prefix(k_byte_order_mark.size());
  }
  std::vector<std::pair<std::string, std::string>> variables;
  // Never grown, so short values held in place are not left in a freed block.
  variables.reserve(static_cast<std::size_t>(std::count(content.begin(), content.end(), '\n')) + 1);
  while (!content.empty()) {
    const auto newline = content.find('\n');
    // On a last line without a newline, find gives npos and substr takes all that is left.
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
  // Made absolute first, so that the walk through the parents can reach the root even from a
  // relative start.
  std::filesystem::path directory = std::filesystem::absolute(start, error);
  if (error) {
    return std::nullopt;
  }
  while (true) {
    const std::filesystem::path candidate = directory / ".env";
    // Links are not followed, so a dangling link counts as an entry too. An entry whose status
    // cannot be read also ends the search, instead of letting a file further up take its place.
    if (std::filesystem::symlink_status(candidate, error).type() !=
        std::filesystem::file_type::not_found) {
      return candidate;
    }
    // The root's parent is the root itself, so the walk has to stop here or it would not end.
    if (!directory.has_relative_path()) {
      return std::nullopt;
    }
    directory = directory.parent_path();
  }
}

// The checks run in order and the first that fails gives the reason. A file of exactly
// k_max_dotenv_bytes still passes.
std::optional<std::string> dotenv_refusal_reason(const struct stat& status, uid_t user) {
  if (!S_ISREG(status.st_mode)) {
    return "not a regular file";
  }
  if (status.st_uid != user && status.st_uid != 0) {
    return "not owned by you or root";
  }
  if ((status.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
    return "writable by group or others";
  }
  if (static_cast<std::size_t>(status.st_size) > k_max_dotenv_bytes) {
    return "too large";
  }
  return std::nullopt;
}

DotenvWarnings load_dotenv(const std::filesystem::path& start, Environment& environment,
                           uid_t user) {
  const auto path = find_dotenv(start);
  if (!path) {
    return {};
  }
  // Filled in by the callback below, so the warning about other readers uses the same status that
  // the refusal was judged by.
  mode_t mode = 0;
  files::WholeFile file = files::read_whole_file(*path, [user, &mode](const struct stat& status) {
    mode = status.st_mode;
    return dotenv_refusal_reason(status, user);
  });
  if (file.refusal) {
    DotenvWarnings refused;
    refused.refusal = DotenvRefusal{*path, std::move(*file.refusal)};
    return refused;
  }

  DotenvWarnings warnings;
  auto variables = parse_dotenv(file.content);
  // The parsed copies are all that is needed from here on. Unlike a plain memset, explicit_bzero
  // is not dropped by the optimizer when the buffer is not read again.
  explicit_bzero(file.content.data(), file.content.size());
  // Walked backwards so that, as with a map, a later line of the file wins
  // over an earlier one, while the environment wins over both.
  for (auto variable = variables.rbegin(); variable != variables.rend(); ++variable) {
    const auto& allowed = k_dotenv_variables;
    // Names outside the list are skipped without a warning.
    if (std::find(std::begin(allowed), std::end(allowed), variable->first) != std::end(allowed)) {
      environment.set_if_absent(variable->first, variable->second, *path);
    }
    // Said whether or not the environment's password wins: the file shows it either way.
    if (variable->first == "PLIVEX_PASSWORD" && !variable->second.empty() &&
        (mode & (S_IRGRP | S_IROTH)) != 0) {
      warnings.readable_by_others = *path;
    }
  }
  // Goes over every parsed value, including those of variables that were not allowed or lost to an
  // earlier setting.
  for (auto& [name, value] : variables) {
    explicit_bzero(value.data(), value.size());
  }
  return warnings;
}

std::string chmod_command(const std::filesystem::path& path) {
  const std::string text = path.string();
  // Only these characters are left unquoted; a space or any other character sends the path through
  // the quoting below.
  const bool plain = std::all_of(text.begin(), text.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/' ||
           c == '.' || c == '_' || c == '-';
  });
  if (plain) {
    return "chmod 600 " + text;
  }
  // Single quotes keep everything but a single quote, which is closed, escaped and reopened.
  std::string quoted = "'";
  for (const char c : text) {
    // For a path it's the result is 'it'\''s': the quote closes, an escaped quote follows, and a
    // new quoted part opens.
    quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  }
  return "chmod 600 " + quoted + "'";
}

// The reason goes through messages.reason so that it suits the way these messages are shown, while
// the path and the command are passed as they are, ready to copy.
void say_dotenv_warnings(const DotenvWarnings& warnings, Messages& messages) {
  if (const auto& refusal = warnings.refusal) {
    messages.say(TextId::ignored_file, {refusal->path.string(), messages.reason(refusal->reason)});
  }
  if (const auto& path = warnings.readable_by_others) {
    messages.say(TextId::dotenv_readable, {path->string(), chmod_command(*path)});
  }
}

}  // namespace plivex::app

// SPDX-License-Identifier: MIT
#include "ui/style_resolve.hpp"

#include <optional>

namespace plivex::ui {

namespace {

// Finds the look behind a style name and layers nested looks into one Style. resolve_styles()
// folds resolve_style() over its texts, and that searches the given sheet, then the built-in one,
// before reading the text itself as a style. The search runs to the end so that a later entry
// beats an earlier one of the same name.
const std::string* find_entry(const StyleSheet& sheet, std::string_view name) {
  const std::string* found = nullptr;
  for (const auto& [key, value] : sheet) {
    if (key == name) {
      found = &value;
    }
  }
  return found;
}

}  // namespace

const StyleSheet& builtin_style_sheet() {
  static const StyleSheet k_builtin = {
      {"info", "blue"},
      {"warning", "yellow"},
      {"error", "bold red"},
      {"success", "green"},
      {"dim", "dim"},
      {"highlight", "bold"},
      {"table.header", "bold"},
      {"table.title", "bold"},
      {"status.spinner", "green"},
      {"json.key", "bold blue"},
      {"json.str", "green"},
      {"json.number", "cyan"},
      {"json.bool", "italic yellow"},
      {"json.null", "italic magenta"},
  };
  return k_builtin;
}

bool is_known_style(std::string_view tag) {
  // parse_style() accepts an empty text and ignores outer blanks, so these are refused first.
  if (tag.empty() || tag.front() == ' ' || tag.back() == ' ') {
    return false;
  }
  return find_entry(builtin_style_sheet(), tag) != nullptr || parse_style(tag).has_value();
}

Style resolve_style(std::string_view style_text, const StyleSheet& sheet) {
  const std::string* entry = find_entry(sheet, style_text);
  if (entry == nullptr) {
    entry = find_entry(builtin_style_sheet(), style_text);
  }
  // An entry's text is read as a style, not looked up again as a name. If it cannot be read, the
  // result is plain, without falling back to the built-in entry.
  const auto parsed = parse_style(entry != nullptr ? std::string_view(*entry) : style_text);
  return parsed.value_or(Style{});
}

Style resolve_styles(const std::vector<std::string>& style_texts, const StyleSheet& sheet) {
  Style style;
  for (const auto& text : style_texts) {
    style = style.combined(resolve_style(text, sheet));
  }
  return style;
}

}  // namespace plivex::ui

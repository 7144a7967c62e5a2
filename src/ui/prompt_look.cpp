// SPDX-License-Identifier: MIT
#include "ui/prompt_look.hpp"

#include <array>

#include "ui/style.hpp"

namespace plivex::ui {
namespace {

// Our own look, used wherever the theme leaves an element out.
constexpr std::array<std::pair<std::string_view, std::string_view>, 10> k_plain_look = {{
    {"qmark", "fg:green bold"},
    {"question", "bold"},
    {"answer", "fg:cyan"},
    {"pointer", "fg:cyan bold"},
    {"highlighted", "fg:cyan bold"},
    {"selected", "fg:cyan"},
    {"separator", "fg:bright_black"},
    {"instruction", "fg:bright_black italic"},
    {"text", ""},
    {"disabled", "fg:bright_black italic"},
}};

}  // namespace

// Walks the built-in table rather than the theme, so a theme entry for an element outside the
// table has no effect. A theme's style replaces the built-in one whole: "bold" for "qmark" also
// drops the green.
PromptLook::PromptLook(const PromptStyle& style, ColorMode mode) : m_reset(sgr_reset(mode)) {
  for (const auto& [element, style_text] : k_plain_look) {
    std::string_view chosen = style_text;
    for (const auto& [theme_element, theme_text] : style) {
      if (theme_element == element) {
        chosen = theme_text;  // the last entry for an element wins
      }
    }
    // Styles are parsed once here, so drawing a prompt only looks codes up.
    m_codes.emplace_back(std::string(element), sgr(parse_prompt_style(chosen), mode));
  }
}

std::string PromptLook::paint(std::string_view element, std::string_view text) const {
  const std::string& start = code(element);
  // Without start codes there is nothing to end, so the text goes out with no reset.
  return start.empty() ? std::string(text) : start + std::string(text) + m_reset;
}

const std::string& PromptLook::code(std::string_view element) const {
  // Static, so the reference returned for an unknown element stays valid; the others last as long
  // as this object.
  static const std::string k_none;
  for (const auto& [name, codes] : m_codes) {
    if (name == element) {
      return codes;
    }
  }
  return k_none;
}

}  // namespace plivex::ui

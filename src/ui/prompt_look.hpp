// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ui/color_mode.hpp"
#include "ui/style_sheet.hpp"

namespace plivex::ui {

// The resolved look of a prompt's elements ("qmark", "question", "answer",
// "pointer", "highlighted", "selected", "separator", "instruction", "text",
// "disabled"): our own plain look, overridden element by element by the
// theme's prompt style table.
class PromptLook {
 public:
  PromptLook(const PromptStyle& style, ColorMode mode);

  // `text` in the element's style; unchanged when colours are off.
  std::string paint(std::string_view element, std::string_view text) const;
  // The codes that start the element's style; empty when it has none.
  const std::string& code(std::string_view element) const;
  // The codes that end any style.
  const std::string& reset() const { return m_reset; }

 private:
  std::vector<std::pair<std::string, std::string>> m_codes;  // element, SGR
  std::string m_reset;
};

}  // namespace plivex::ui

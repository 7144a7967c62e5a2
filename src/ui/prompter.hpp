// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/style_sheet.hpp"

namespace plivex::ui {

// Asks the user questions. Every prompt gives std::nullopt when the user
// cancels it (Ctrl-C) or the input ends. Messages are program texts shown as
// plain text; the style table colours the prompt's elements.
class Prompter {
 public:
  virtual ~Prompter() = default;

  // A list of choices; gives the place of the chosen one in `choices`. The
  // choice at `preselected`, when given, is the one offered first (an empty
  // line takes it in line mode); otherwise the first choice is.
  virtual std::optional<std::size_t> select(
      std::string_view message, const std::vector<std::string>& choices, const PromptStyle& style,
      std::optional<std::size_t> preselected = std::nullopt) = 0;

  // A line of text, pre-filled with `default_value` for the user to edit;
  // gives the line as confirmed, possibly empty.
  virtual std::optional<std::string> text(std::string_view message, std::string_view default_value,
                                          const PromptStyle& style) = 0;

  // Like text, without a default, with every typed character masked. The
  // caller wipes the answer once it is no longer needed.
  virtual std::optional<std::string> password(std::string_view message,
                                              const PromptStyle& style) = 0;

  // Whether the input has ended for good, so that every later prompt gives
  // no answer too; a prompt the user cancelled does not end it.
  virtual bool input_ended() const { return false; }
};

}  // namespace plivex::ui

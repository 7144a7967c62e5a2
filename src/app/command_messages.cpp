// SPDX-License-Identifier: MIT
#include "app/command_messages.hpp"

#include <iostream>

namespace plivex::app {

void say(std::string_view line) { std::cerr << "plivex: " << line << '\n' << std::flush; }

void CommandMessages::say(TextId id, std::initializer_list<std::string_view> args) {
  const std::string_view text = command_text(id);
  if (!text.empty()) {
    app::say(fill(text, args));
  }
}

}  // namespace plivex::app

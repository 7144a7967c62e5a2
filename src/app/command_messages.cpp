// SPDX-License-Identifier: MIT
#include "app/command_messages.hpp"

#include <iostream>

namespace plivex::app {

void say(std::string_view line) { std::cerr << "plivex: " << line << '\n' << std::flush; }

namespace {

// Whether `id` only says that all went well.
bool says_success(TextId id) { return id == TextId::exported; }

}  // namespace

void CommandMessages::say(TextId id, std::initializer_list<std::string_view> args) {
  const std::string_view text = command_text(id);
  if (!text.empty() && (m_error_is_terminal || !says_success(id))) {
    app::say(fill(text, args));
  }
}

}  // namespace plivex::app

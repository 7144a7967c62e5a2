// SPDX-License-Identifier: MIT
#include "app/command_messages.hpp"

#include <iostream>

#include "ui/terminal_text.hpp"

namespace plivex::app {
namespace {

// Turns a command's message into one line on standard error. CommandMessages::say() decides
// whether it is said, and message_text() then shapes the bytes by this flag, which the whole
// process shares. The flag is separate from m_error_is_terminal: one decides how a line is
// written, the other whether a success is mentioned.
bool g_messages_on_terminal = true;

}  // namespace

void set_messages_on_terminal(bool terminal) { g_messages_on_terminal = terminal; }

std::string message_text(std::string_view line, bool terminal) {
  std::string text = terminal ? ui::terminal_safe_line(line) : std::string(line);
  text += '\n';
  return text;
}

void write_message(std::string_view line) {
  std::cerr << message_text(line, g_messages_on_terminal) << std::flush;
}

void say(std::string_view line) { write_message("plivex: " + std::string(line)); }

namespace {

// Whether `id` only says that all went well.
bool says_success(TextId id) { return id == TextId::exported; }

}  // namespace

void CommandMessages::say(TextId id, std::initializer_list<std::string_view> args) {
  const std::string_view text = command_text(id);
  if (!text.empty() && (m_error_is_terminal || !says_success(id))) {
    // The qualifier is needed: a plain say() would find this member, not the free function that
    // adds the prefix.
    app::say(fill(text, args));
  }
}

}  // namespace plivex::app

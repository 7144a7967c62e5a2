// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

#include "app/messages.hpp"
#include "app/output_target.hpp"

namespace plivex::app {

// Tells the messages whether standard error is a terminal, as start-up
// found it; until then they are written as to one.
void set_messages_on_terminal(bool terminal);

// The bytes that carry the message `line` to standard error: the line and a
// line feed. On a terminal every character that could steer it, a line feed
// or tab inside the line included, shows as U+FFFD (ui::terminal_safe_line),
// so that text echoed from outside (an argument, a path, a keyring's or a
// server's words) neither steers the terminal nor forges a line; a pipe or
// a file gets the bytes as they are.
std::string message_text(std::string_view line, bool terminal);

// Writes one message line to standard error through message_text(): every
// line a command writes there goes through here.
void write_message(std::string_view line);

// Writes one line to standard error, "plivex: " first, as every message of a
// command is.
void say(std::string_view line);

// A command's side: plain "plivex: " lines on standard error, nothing asked
// (the command line gave the request whole), and the document written to
// the command's output. A line that only says all went well (the file an
// export wrote) is said to a person at a terminal, not into a script's log.
class CommandMessages final : public Messages {
 public:
  CommandMessages(const OutputTarget& output, bool error_is_terminal)
      : m_output(output), m_error_is_terminal(error_is_terminal) {}

  void say(TextId id, std::initializer_list<std::string_view> args = {}) override;
  std::string reason(std::string_view reason) const override { return std::string(reason); }
  bool ask_rest(Request&) override { return true; }
  const Output& destination(const Request&) override { return m_output; }

 private:
  const OutputTarget& m_output;
  bool m_error_is_terminal;
};

}  // namespace plivex::app

// SPDX-License-Identifier: MIT
#pragma once

#include <iosfwd>
#include <memory>

#include "ui/key.hpp"
#include "ui/prompter.hpp"
#include "ui/terminal_options.hpp"

namespace plivex::ui {

// The prompts for standard input and output: key-driven prompts on a
// terminal, plain line reading otherwise.
std::unique_ptr<Prompter> make_prompter(const EnvLookup& env);

// The prompts for standard input, drawn on `out` (whose descriptor is
// `out_fd`), in colour only when `colors` allows and the output can show it.
std::unique_ptr<Prompter> make_prompter(const EnvLookup& env, std::ostream& out, int out_fd,
                                        bool colors);

// Key prompts on the controlling terminal itself (/dev/tty), read from and
// drawn on it without colour, whatever standard input and error are;
// nullptr when the process has no controlling terminal.
std::unique_ptr<Prompter> make_controlling_terminal_prompter(const EnvLookup& env);

// Key bytes read straight from a terminal file descriptor, unbuffered so
// that nothing typed is left in memory. A wait for a key ends early when the
// program is continued after a stop, so that the prompt can be drawn again.
class TerminalByteSource : public ByteSource {
 public:
  explicit TerminalByteSource(int fd) : m_fd(fd) {}

  std::optional<unsigned char> next() override;
  std::optional<unsigned char> next_pending() override;
  bool ready() override;
  bool resumed() const override { return m_resumed; }

 private:
  int m_fd;
  bool m_resumed = false;
};

}  // namespace plivex::ui

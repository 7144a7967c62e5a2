// SPDX-License-Identifier: MIT
#pragma once

#include <optional>

#include "app/console_output.hpp"
#include "app/messages.hpp"
#include "app/output_target.hpp"

namespace plivex::app {

class Shell;

// The dialogue's side: lines on the themed console in the active theme's
// words, the export's format and file name and the summary's grouping asked
// once the days are in, views shown on the console and exports written to
// the file named.
class DialogueMessages final : public Messages {
 public:
  explicit DialogueMessages(Shell& shell);

  void say(TextId id, std::initializer_list<std::string_view> args = {}) override;
  std::string reason(std::string_view reason) const override;
  bool ask_rest(Request& request) override;
  const Output& destination(const Request& request) override;

 private:
  Shell& m_shell;
  ConsoleOutput m_screen;
  std::optional<OutputTarget> m_file;
};

}  // namespace plivex::app

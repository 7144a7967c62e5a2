// SPDX-License-Identifier: MIT
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "app/output.hpp"
#include "app/request.hpp"
#include "app/texts.hpp"

namespace plivex::app {

// How a run speaks with its user: the dialogue on its themed console, a
// command in plain "plivex: " lines on standard error.
class Messages {
 public:
  virtual ~Messages() = default;

  // Says one of the program's lines (nothing when this side has no words
  // for it); the arguments are shown as they are, never read as markup.
  virtual void say(TextId id, std::initializer_list<std::string_view> args = {}) = 0;
  // A reason from outside (a file's problem, a setting's), as this side
  // shows it inside a line: in capitals in the retro theme.
  virtual std::string reason(std::string_view reason) const = 0;
  // Asks for what `request` leaves to be asked once its days are in (the
  // dialogue's export format and file name, the summary's grouping); false
  // when the user gives up. A command's request is whole: nothing is asked.
  virtual bool ask_rest(Request& request) = 0;
  // Where the document of `request` goes: the file it names, or the screen
  // (the dialogue's console, a command's standard output).
  virtual const Output& destination(const Request& request) = 0;
};

}  // namespace plivex::app

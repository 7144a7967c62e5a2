// SPDX-License-Identifier: MIT
#include <string>
#include <variant>
#include <vector>

#include "app/actions.hpp"
#include "app/command_line.hpp"
#include "app/command_messages.hpp"
#include "workdays/weekly_target.hpp"
#include "fuzz_input.hpp"
#include "fuzz_targets.hpp"
#include "terminal_output.hpp"

namespace plivex::fuzz {
namespace {

// The time of invocation, fixed so that the same arguments give the same
// answer.
const calendar::LocalDateTime k_now =
    calendar::LocalDateTime{std::chrono::local_days{std::chrono::year{2026} / 3 / 4}} +
    std::chrono::hours{10};

// Arguments as a shell would pass them: the input's strings, at most 16.
std::vector<std::string> arguments_from_input(const std::uint8_t* data, std::size_t size) {
  FuzzInput input(data, size);
  std::vector<std::string> arguments;
  // No bytes give an empty list, which is how the no-argument case below is reached. Whatever
  // follows the sixteenth string stays unread and has no effect on the result.
  while (!input.empty() && arguments.size() < 16) {
    arguments.push_back(input.take_string());
  }
  return arguments;
}

// Takes the exit status as the dividing line: success must leave standard error empty, and any
// other status has to be the usage error, whose text is then checked both as a pipe and as a
// terminal would get it.
void check_answered(const app::Answered& answered) {
  if (answered.exit_status == app::k_exit_success) {
    require(!answered.out.empty() && answered.err.empty(),
            "help and the version go to standard output alone");
    return;
  }
  require(answered.exit_status == app::k_exit_usage, "a usage error has status 2");
  require(answered.out.empty(), "a usage error writes nothing to standard output");
  const std::string& err = answered.err;
  // require throws when its condition fails, so past this point the message is known to be
  // non-empty and to end in a newline. The size() - 1 arithmetic below relies on that and cannot
  // wrap around.
  require(err.starts_with("plivex") && err.ends_with(" --help'\n"),
          "a usage error is one line that points at the help");
  // find gives the first newline, so finding it at the last index proves there is no earlier one.
  require(err.find('\n') == err.size() - 1, "a usage error is one line");
  // It echoes the arguments: a pipe gets them as typed, a terminal nothing
  // that could steer it, and still one line.
  const std::string_view line = std::string_view(err).substr(0, err.size() - 1);
  // The line goes in without its newline and is compared with the text that has it, so
  // message_text must add exactly that one byte and change nothing else.
  require(app::message_text(line, false) == err, "a pipe gets the message's bytes");
  const std::string shown = app::message_text(line, true);
  require_terminal_safe(shown, false);
  require(shown.find('\n') == shown.size() - 1, "a message on a terminal is one line");
}

void check_command(const app::Request& line) {
  require(line.period.start <= line.period.end, "a period starts no later than it ends");
  require(!workdays::exceeds_longest_period(line.period), "a period is at most 100 years");
  // An absent -o passes at once; the action's own output rule is looked up only when a file was
  // named. The weekly target below is treated the same way.
  require(!line.output || app::action_of(line.action).takes.output != app::OutputRule::screen,
          "-o belongs to the commands that write files");
  require(!line.weekly_target || workdays::valid_weekly_target(*line.weekly_target),
          "a target given is a number of hours a week holds");
}

}  // namespace

// Parses one argument list twice against the fixed time and checks the first result according to
// the alternative the variant holds.
void fuzz_parse_command_line(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::string> arguments = arguments_from_input(data, size);
  const auto parsed = app::parse_command_line(arguments, k_now);
  // Comparing the two truth values checks both directions: an empty list must give monostate, and
  // a list with even one argument must not.
  require(std::holds_alternative<std::monostate>(parsed) == arguments.empty(),
          "only no argument at all is the dialogue");
  if (const auto* answered = std::get_if<app::Answered>(&parsed)) {
    check_answered(*answered);
  } else if (const auto* line = std::get_if<app::Request>(&parsed)) {
    check_command(*line);
  }
  // Nothing but the arguments counts: the same arguments, the same answer.
  const auto again = app::parse_command_line(arguments, k_now);
  // This has to come before the std::get below, which would throw std::bad_variant_access if the
  // second parse had given another alternative.
  require(again.index() == parsed.index(), "parsing is deterministic");
  if (const auto* answered = std::get_if<app::Answered>(&parsed)) {
    const auto& other = std::get<app::Answered>(again);
    require(other.err == answered->err && other.out == answered->out, "parsing is deterministic");
  }
}

}  // namespace plivex::fuzz

// SPDX-License-Identifier: MIT
#include "app/select_date_range.hpp"

#include <chrono>
#include <string>

#include "app/period_words.hpp"
#include "app/shell.hpp"

namespace plivex::app {
namespace {

constexpr std::chrono::days k_default_span{30};

// Says why two dates make no period; false when they make one.
bool refused(Shell& shell, const workdays::Period& period) {
  switch (workdays::check_period(period)) {
    case workdays::PeriodProblem::start_after_end:
      shell.console.print(shell.text(TextId::chronology_error));
      return true;
    case workdays::PeriodProblem::too_long:
      shell.console.print(shell.text(TextId::period_too_long),
                          {std::to_string(workdays::k_longest_period_years)});
      return true;
    case workdays::PeriodProblem::none:
      break;
  }
  return false;
}

}  // namespace

std::optional<workdays::Period> select_date_range(Shell& shell) {
  const auto& choices = period_choices();
  const auto choice =
      shell.prompter.select(shell.text(TextId::period_question), choices, shell.prompt_style());
  // Read once the choice is made, whatever it is.
  const calendar::LocalDateTime now = shell.now();
  // The presets the dialogue offers come first, in the order of the table;
  // the last choice is the custom range.
  if (choice && *choice + 1 < choices.size()) {
    return workdays::preset_period(period_presets()[*choice].preset, now);
  }

  // The custom choice, or a cancelled choice: ask for both dates until they
  // make a period. A date cancelled is asked again, but two date prompts
  // cancelled in a row mean the user wants out of the action.
  int cancelled_in_a_row = 0;
  const auto wants_out = [&](const std::optional<std::string>& answer) {
    cancelled_in_a_row = answer ? 0 : cancelled_in_a_row + 1;
    return cancelled_in_a_row >= 2 && !shell.prompter.input_ended();
  };
  while (true) {
    const auto start_answer =
        shell.prompter.text(shell.text(TextId::start_date_question),
                            calendar::day_key(shell.now() - k_default_span), shell.prompt_style());
    if (wants_out(start_answer)) {
      return std::nullopt;
    }
    const auto end_answer =
        shell.prompter.text(shell.text(TextId::end_date_question), calendar::day_key(shell.now()),
                            shell.prompt_style());
    if (wants_out(end_answer)) {
      return std::nullopt;
    }
    const auto start = start_answer ? workdays::read_custom_date(*start_answer) : std::nullopt;
    const auto end = end_answer ? workdays::read_custom_date(*end_answer) : std::nullopt;
    if (!start || !end) {
      shell.console.print(shell.text(TextId::date_format_error));
      // Once the input has ended every prompt gives no answer, and asking
      // again would spin for ever; a cancelled date is asked again.
      if (shell.prompter.input_ended()) {
        return std::nullopt;
      }
      continue;
    }
    const workdays::Period period{*start, *end};
    if (!refused(shell, period)) {
      return period;
    }
  }
}

}  // namespace plivex::app

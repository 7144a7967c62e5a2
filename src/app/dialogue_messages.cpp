// SPDX-License-Identifier: MIT
#include "app/dialogue_messages.hpp"

#include <cstddef>
#include <string>
#include <vector>

#include "app/actions.hpp"
#include "app/period_words.hpp"
#include "app/shell.hpp"
#include "report/description.hpp"

namespace plivex::app {
namespace {

// Asks for the format among those the dialogue offers for the action.
bool ask_format(Shell& shell, const Action& action, Request& request) {
  // The two lists grow together, so an index into the labels shown is also an index into the
  // formats offered.
  std::vector<std::string> labels;
  std::vector<report::ExportFormat> offered;
  for (const report::ExportFormat format : action.takes.formats) {
    // A format without a label is left out of both lists. If the second of three has none, choice
    // 1 is the third format, which is why the answer is looked up in `offered` and not in the
    // action's own list.
    if (const auto& row = report::format_row(format); !row.label.empty()) {
      labels.emplace_back(row.label);
      offered.push_back(format);
    }
  }
  const auto choice =
      shell.prompter.select(shell.text(TextId::format_question), labels, shell.prompt_style());
  if (!choice) {
    return false;
  }
  request.format = offered[*choice];
  return true;
}

// Asks for the file's name, the default name offered; an empty name is
// giving up.
bool ask_file_name(Shell& shell, Request& request) {
  // The default name depends on the format, so request.format must be set before this is called.
  auto name = shell.prompter.text(shell.text(TextId::file_name_question),
                                  report::default_file_name(request.period, *request.format),
                                  shell.prompt_style());
  if (!name || name->empty()) {
    return false;
  }
  request.output = std::move(*name);
  return true;
}

// Asks for the grouping, the one that suits the period chosen first.
bool ask_grouping(Shell& shell, Request& request) {
  std::vector<std::string> labels;
  std::size_t preselected = 0;
  const workdays::Grouping suited = workdays::default_grouping(request.period);
  for (const GroupingNames& names : groupings()) {
    if (names.grouping == suited) {
      // The size before the label is added is the index that label will get: with two labels
      // already in the list, the suited grouping becomes entry 2.
      preselected = labels.size();
    }
    labels.emplace_back(shell.text(names.label));
  }
  const auto choice = shell.prompter.select(shell.text(TextId::grouping_question), labels,
                                            shell.prompt_style(), preselected);
  if (!choice) {
    return false;
  }
  // Every grouping got a label, in order, so the choice indexes groupings() directly.
  request.grouping = groupings()[*choice].grouping;
  return true;
}

}  // namespace

DialogueMessages::DialogueMessages(Shell& shell) : m_shell(shell), m_screen(shell.console) {}

// A text that is empty for this id prints nothing, not even an empty line.
void DialogueMessages::say(TextId id, std::initializer_list<std::string_view> args) {
  const std::string_view text = m_shell.text(id);
  if (!text.empty()) {
    m_shell.console.print(text, args);
  }
}

// The retro theme shows reasons in capitals; otherwise the words are passed on unchanged.
std::string DialogueMessages::reason(std::string_view reason) const {
  return m_shell.retro() ? report::upper_case(reason) : std::string(reason);
}

// Asks only for what the action takes and the request does not hold yet. The format comes before
// the file name, whose default is built from it, and the first question given up ends the rest
// with false.
bool DialogueMessages::ask_rest(Request& request) {
  const Action& action = action_of(request.action);
  if (!action.takes.formats.empty() && !request.format && !ask_format(m_shell, action, request)) {
    return false;
  }
  if (action.takes.output == OutputRule::file && !request.output &&
      !ask_file_name(m_shell, request)) {
    return false;
  }
  return !action.takes.grouping || request.grouping || ask_grouping(m_shell, request);
}

const Output& DialogueMessages::destination(const Request& request) {
  if (!request.output) {
    return m_screen;
  }
  // The target lives in this object and is replaced on each call that names a file, so a reference
  // returned earlier for a file must not be used after the next such call.
  m_file.emplace(OutputTarget::file(*request.output));
  return *m_file;
}

}  // namespace plivex::app

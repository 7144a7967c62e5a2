// SPDX-License-Identifier: MIT
#pragma once

#include <algorithm>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ui/prompter.hpp"

namespace plivex::testing {

// A prompter that answers from a script and records every question asked:
// "select:<message>" (with "|<choice>" when one is preselected),
// "text:<message>|<default>", "password:<message>". An exhausted script
// answers std::nullopt and ends the input, as a closed input would.
class ScriptedPrompter : public ui::Prompter {
 public:
  explicit ScriptedPrompter(std::vector<std::optional<std::string>> answers = {})
      : m_answers(answers.begin(), answers.end()) {}

  std::vector<std::string> asked;
  std::vector<std::vector<std::string>> choices_shown;

  // Scripted with the choice's text, answered with its place.
  std::optional<std::size_t> select(
      std::string_view message, const std::vector<std::string>& choices, const ui::PromptStyle&,
      std::optional<std::size_t> preselected = std::nullopt) override {
    asked.push_back("select:" + std::string(message) +
                    (preselected && *preselected < choices.size() ? "|" + choices[*preselected]
                                                                  : std::string()));
    choices_shown.push_back(choices);
    auto answer = next();
    if (!answer) {
      return std::nullopt;
    }
    const auto found = std::find(choices.begin(), choices.end(), *answer);
    if (found == choices.end()) {
      ADD_FAILURE() << *answer << " is not a choice of " << message;
      return std::nullopt;
    }
    return static_cast<std::size_t>(found - choices.begin());
  }
  std::optional<std::string> text(std::string_view message, std::string_view default_value,
                                  const ui::PromptStyle&) override {
    asked.push_back("text:" + std::string(message) + "|" + std::string(default_value));
    return next();
  }
  std::optional<std::string> password(std::string_view message, const ui::PromptStyle&) override {
    asked.push_back("password:" + std::string(message));
    return next();
  }

  bool input_ended() const override { return m_ran_out; }

  void add(std::optional<std::string> answer) { m_answers.push_back(std::move(answer)); }
  bool exhausted() const { return m_answers.empty(); }

 private:
  std::optional<std::string> next() {
    if (m_answers.empty()) {
      m_ran_out = true;
      return std::nullopt;
    }
    auto answer = std::move(m_answers.front());
    m_answers.pop_front();
    return answer;
  }

  std::deque<std::optional<std::string>> m_answers;
  bool m_ran_out = false;
};

}  // namespace plivex::testing

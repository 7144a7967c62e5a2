// SPDX-License-Identifier: MIT
#include "ui/line_prompter.hpp"

#include <sstream>

#include <gtest/gtest.h>

namespace plivex::ui::line_prompter_test {
namespace {

// Checks the prompter that reads whole lines from a stream, with string streams standing in for
// the terminal. A test queues the input up front, asks one or more questions, and compares the
// answer and in places the exact output. Throughout, an empty line and ended input differ: the
// first can take a default, the second gives nullopt.
const std::vector<std::string> k_choices = {"Alpha", "Beta", "Gamma"};

TEST(LinePrompterSelect, TakesAChoiceTextOrNumber) {
  struct Case {
    std::string input;
    std::optional<std::size_t> want;
  };
  // Numbers are typed from 1 but the result is an index from 0, so "3" gives 2. In the long case
  // beta fails on its case, 0 and 4 are out of range, " 2" has a leading blank and the empty line
  // has no preselected choice, so the final 2 answers with index 1.
  const std::vector<Case> cases = {
      {"Beta\n", 1u},
      {"Beta\r\n", 1u},
      {"3\n", 2u},
      {"beta\n0\n4\n 2\n\n2\n", 1u},  // anything else asks again
      {"nope\n", std::nullopt},
      {"", std::nullopt},
      {"Gamma", 2u},  // a last line without a line break
  };
  for (const auto& c : cases) {
    std::istringstream in(c.input);
    std::ostringstream out;
    LinePrompter prompter(in, out, ColorMode::none);
    EXPECT_EQ(prompter.select("Pick one:", k_choices, {}), c.want) << c.input;
  }
}

TEST(LinePrompterSelect, PrintsTheQuestionAndNumberedChoices) {
  std::istringstream in("x\n1\n");
  std::ostringstream out;
  LinePrompter prompter(in, out, ColorMode::none);
  EXPECT_EQ(prompter.select("Pick one:", k_choices, {{"qmark", "fg:#33ff33 bold"}}), 0u);
  // After the rejected x just the hint is printed, not the question and choices again. The qmark
  // style leaves no trace because the color mode is none.
  EXPECT_EQ(out.str(),
            "? Pick one:\n  1) Alpha\n  2) Beta\n  3) Gamma\n"
            "  Enter a number from 1 to 3 or a choice's text.\n");
}

TEST(LinePrompterSelect, AnEmptyLineTakesThePreselectedChoice) {
  std::istringstream in("\n");
  std::ostringstream out;
  LinePrompter prompter(in, out, ColorMode::none);
  EXPECT_EQ(prompter.select("Pick one:", k_choices, {}, 1u), 1u);
  EXPECT_EQ(out.str(), "? Pick one: (Beta)\n  1) Alpha\n  2) Beta\n  3) Gamma\n");

  std::istringstream typed("Gamma\n");
  LinePrompter typed_prompter(typed, out, ColorMode::none);
  EXPECT_EQ(typed_prompter.select("Pick one:", k_choices, {}, 1u), 2u);
}

TEST(LinePrompterText, TakesTheLineOrTheDefault) {
  struct Case {
    std::string input;
    std::optional<std::string> want;
  };
  const std::vector<Case> cases = {
      {"\n", "2024-05-01"},       {"\r\n", "2024-05-01"}, {"2024-06-30\n", "2024-06-30"},
      {" spaced \n", " spaced "}, {"", std::nullopt},
  };
  for (const auto& c : cases) {
    std::istringstream in(c.input);
    std::ostringstream out;
    LinePrompter prompter(in, out, ColorMode::none);
    EXPECT_EQ(prompter.text("Start date:", "2024-05-01", {}), c.want) << c.input;
    // This holds for ended input too, since the question is printed before the line is read.
    EXPECT_EQ(out.str(), "? Start date: (2024-05-01)\n");
  }
}

TEST(LinePrompterPassword, ReadsTheLineWithoutEchoingIt) {
  std::istringstream in("hunter2\r\nnext\n");
  std::ostringstream out;
  LinePrompter prompter(in, out, ColorMode::none);
  EXPECT_EQ(prompter.password("Password:", {}), "hunter2");
  EXPECT_EQ(out.str(), "? Password:\n");
  EXPECT_EQ(prompter.text("Email:", "", {}), "next");
  // Both lines ended in a line break, so the end has not been met yet; it takes the failed read
  // below to set the flag.
  EXPECT_FALSE(prompter.input_ended());
  EXPECT_EQ(prompter.password("Password:", {}), std::nullopt);
  EXPECT_TRUE(prompter.input_ended());
}

}  // namespace
}  // namespace plivex::ui::line_prompter_test

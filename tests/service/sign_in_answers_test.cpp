// SPDX-License-Identifier: MIT
#include "service/sign_in_answers.hpp"

#include <gtest/gtest.h>

namespace plivex::service {
namespace {

using Kind = AddressAnswer::Kind;

// Compares the whole sentence describe_sign_in_answers builds from a list of per-address answers,
// so wording, order and punctuation are all pinned. Equal answers share one clause, clauses follow
// the order in which their answers were first met, and a list without a single answer gives
// nullopt.
TEST(SignInAnswers, OneSentenceForWhatTheAddressesAnswered) {
  struct Case {
    std::string name;
    std::vector<AddressAnswer> answers;
    std::optional<std::string> want;
  };
  // With only its path given, an AddressAnswer stands for silence, which the sentences below word
  // as "gave no answer".
  const AddressAnswer none_a{"/a"};
  const AddressAnswer none_b{"/b"};
  // The status code is part of what is grouped: 404, 503, 404 gives two clauses, /a with /c and
  // then /b.
  const Case cases[] = {
      {"nothing answered", {none_a, none_b}, std::nullopt},
      {"one status everywhere",
       {{"/a", Kind::status, 503}, {"/b", Kind::status, 503}, {"/c", Kind::status, 503}},
       "The service answered HTTP 503 at every sign-in address."},
      {"not JSON everywhere",
       {{"/a", Kind::not_json}, {"/b", Kind::not_json}},
       "The service answered with a body that is not JSON at every sign-in address."},
      {"statuses grouped in the order met",
       {{"/a", Kind::status, 404}, {"/b", Kind::status, 503}, {"/c", Kind::status, 404}},
       "The service answered HTTP 404 at /a and /c, and answered HTTP 503 at /b."},
      {"a refused large answer and silence",
       {{"/a", Kind::too_large}, none_b, {"/c"}},
       "The service answered with more than 1 MiB at /a, and gave no answer at /b and /c."},
      {"three kinds",
       {{"/a", Kind::beyond_limits}, {"/b", Kind::status, 500}, {"/c"}},
       "The service answered with JSON too deep, wide or long to read at /a, answered HTTP "
       "500 at /b, and gave no answer at /c."},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(describe_sign_in_answers(c.answers), c.want) << c.name;
  }
}

}  // namespace
}  // namespace plivex::service

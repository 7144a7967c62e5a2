// SPDX-License-Identifier: MIT
#include "app/service_setup.hpp"

#include <gtest/gtest.h>

#include "service/fetch_options.hpp"

namespace plivex::app {
namespace {

// Feeds text through a map-backed environment into max_parallel_from and compares the number that
// comes back. A leading zero is accepted, while signs, spaces, decimals and words give the
// default, as does a number too long for an integer type.
TEST(MaxParallel, TakesAWholeNumberFromOneTo64ElseTheDefault) {
  constexpr std::size_t k_default = service::k_default_max_parallel;
  struct Case {
    std::optional<std::string> value;
    std::size_t want;
  };
  const Case cases[] = {
      {std::nullopt, k_default},
      {"1", 1},
      {"06", 6},
      {"12", 12},
      {"64", 64},
      {"", k_default},
      {"0", k_default},
      {"65", k_default},
      {"100", k_default},
      {"-1", k_default},
      {"+4", k_default},
      {" 4", k_default},
      {"4 ", k_default},
      {"4.0", k_default},
      {"four", k_default},
      {"99999999999999999999999", k_default},
  };
  for (const auto& c : cases) {
    std::map<std::string, std::string> variables;
    // Leaving the map empty tests an unset variable apart from one set to empty text.
    if (c.value) {
      variables["PLIVEX_MAX_PARALLEL"] = *c.value;
    }
    EXPECT_EQ(max_parallel_from(Environment::from_map(variables)), c.want)
        << c.value.value_or("(unset)");
  }
}

}  // namespace
}  // namespace plivex::app

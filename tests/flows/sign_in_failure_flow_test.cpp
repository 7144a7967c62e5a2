// SPDX-License-Identifier: MIT
// A sign-in that fails while the credentials were never judged says why,
// in the dialogue under its failure line and on the command line in its one
// message: a service error at every address, or an answer refused for its
// size or shape, which is never parsed whole.
#include <gtest/gtest.h>

#include "flows/flow_steps.hpp"

namespace plivex::testing::sign_in_failure_flow_test {
namespace {

using nlohmann::json;

constexpr std::size_t k_mib = 1024 * 1024;

json on_every_sign_in_path(const json& rule) {
  return {{"routes", {{"/login/application", rule}, {"/Login", rule}, {"/login", rule}}}};
}

// The only sign-in path of the fake answers `bytes` of a profile whose one
// member is an array of zeros.
json long_array_answer(std::size_t bytes) {
  return {{"routes",
           {{"/login/application",
             {{"generate",
               {{"bytes", bytes},
                {"head", R"({"SessionToken":"T","a":[)"},
                {"repeat", "0,"},
                {"tail", "0]}"}}}}}}}};
}

TEST(SignInFailureFlow, TheDialogueAndTheCommandSayWhatTheServiceAnswered) {
  struct Case {
    std::string name;
    json scenario;
    std::string reason;  // the dialogue's line; the command's message is its clause
    std::string clause;
  };
  const Case cases[] = {
      {"503 at every address", on_every_sign_in_path({{"status", 503}}),
       "The service answered HTTP 503 at every sign-in address.",
       "the service answered HTTP 503 at every sign-in address"},
      // 25 million elements: refused after its first MiB.
      {"a 47 MiB answer", long_array_answer(47 * k_mib),
       "The service answered with more than 1 MiB at /login/application, and answered HTTP 404 "
       "at /Login and /login.",
       "the service answered with more than 1 MiB at /login/application, and answered HTTP 404 "
       "at /Login and /login"},
      {"a long array under 1 MiB", long_array_answer(k_mib / 2),
       "The service answered with JSON too deep, wide or long to read at /login/application, and "
       "answered HTTP 404 at /Login and /login.",
       "the service answered with JSON too deep, wide or long to read at /login/application, and "
       "answered HTTP 404 at /Login and /login"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FakeServiceProcess service(c.scenario);
    PlivexLaunch launch(service, "demo@plivex.example", "demo");

    const PipedRun dialogue = run_piped(launch, "");
    EXPECT_EQ(dialogue.exit_code, 1);  // a failed sign-in ends the dialogue with 1
    const auto failed = dialogue.output.find("CRITICAL FAILURE: INVALID CREDENTIALS.\n");
    ASSERT_NE(failed, std::string::npos) << dialogue.output;
    EXPECT_NE(dialogue.output.find(c.reason + "\n", failed), std::string::npos)
        << dialogue.output;

    const PipedRun command = run_piped(launch, "", {"report"}, /*errors_apart=*/true);
    EXPECT_EQ(command.exit_code, 1);
    EXPECT_EQ(command.errors, "plivex: sign-in failed: " + c.clause + "\n");
    EXPECT_EQ(command.output, "");
  }
}

}  // namespace
}  // namespace plivex::testing::sign_in_failure_flow_test

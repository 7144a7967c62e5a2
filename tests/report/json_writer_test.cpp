// SPDX-License-Identifier: MIT
#include "report/json_writer.hpp"

#include <sstream>

#include <gtest/gtest.h>

#include "report/sample_days.hpp"
#include "support/dates.hpp"
#include "support/temp_dir.hpp"
#include "support/write_results.hpp"

namespace plivex::report {
namespace {

const char* const k_sample_json = R"({
    "2024-03-02": {
        "hours": 7.5,
        "text": "Shift, late"
    },
    "2024-03-01": {
        "hours": 8.0,
        "text": "Say \"hi\"\r\nnext"
    },
    "2024-03-04": {
        "hours": 0.0,
        "text": "Tr\u00e6ning stra\u00dfe \ud83d\ude00"
    },
    "2024-03-03": {
        "hours": -2.0,
        "text": "del\u007f bell\u0007 bs\b ff\f tab\t / back\\"
    },
    "2024-03-06": {
        "hours": 1e-05,
        "text": "  =1+1"
    },
    "2024-03-05": {
        "hours": 1e+16,
        "text": {
            "code": [
                1,
                2.5,
                null,
                true
            ],
            "note": "\u00e9",
            "none": {}
        }
    }
})";

std::string json_of(const workdays::WorkDays& days) {
  std::ostringstream out;
  write_json(out, days);
  return out.str();
}

TEST(JsonWriter, WritesExactBytesInInsertionOrder) {
  EXPECT_EQ(json_of(testing::sample_days()), k_sample_json);
}

TEST(JsonWriter, EdgeCases) {
  struct Case {
    const char* name;
    workdays::WorkDays days;
    std::string want;
  };
  // Takes the description as JSON, so that numbers, arrays and objects can be tried as well as
  // text.
  auto one_day = [](double hours, nlohmann::ordered_json text) {
    workdays::WorkDays days;
    days.add(plivex::testing::date("2024-01-01"), {hours, workdays::Description(std::move(text))});
    return days;
  };
  // Builds the expected document around two ready-made JSON fragments. A nested value must bring
  // its own line breaks and indentation, as the member name case does with 12 and 8 spaces.
  auto day_json = [](const std::string& hours, const std::string& text) {
    return "{\n    \"2024-01-01\": {\n        \"hours\": " + hours +
           ",\n        \"text\": " + text + "\n    }\n}";
  };
  // In the invalid text the literal is split after `\xff` because a hex escape would otherwise
  // take the following `b` as another digit. The stray byte and the cut-off sequence at the end
  // each give one U+FFFD. Member names are escaped like values, and a slash is left alone.
  const Case cases[] = {
      {"no days", {}, "{}"},
      {"invalid UTF-8 becomes U+FFFD",
       one_day(8.0,
               "a\xff"
               "b\xc3"),
       day_json("8.0", R"("a\ufffdb\ufffd")")},
      {"integer description", one_day(0.25, 42), day_json("0.25", "42")},
      {"empty array description", one_day(1.0, nlohmann::ordered_json::array()),
       day_json("1.0", "[]")},
      {"escaped member name", one_day(1.0, {{"k\u00e9y/", false}}),
       day_json("1.0", "{\n            \"k\\u00e9y/\": false\n        }")},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(json_of(c.days), c.want) << c.name;
  }
}

TEST(JsonWriter, OutputParsesBackToTheSameValues) {
  // Parsing undoes the escapes, so the surrogate pair has to come back as the one character it
  // stands for.
  auto parsed = nlohmann::ordered_json::parse(json_of(testing::sample_days()));
  EXPECT_EQ(parsed["2024-03-04"]["text"], "Tr\u00e6ning stra\u00dfe \U0001F600");
  // Compared exactly, without a tolerance: the digits written must give the same double.
  EXPECT_EQ(parsed["2024-03-06"]["hours"].get<double>(), 1e-05);
}

TEST(JsonWriter, PathOverloadWritesTheSameBytes) {
  plivex::testing::TempDir dir;
  auto path = (dir / "out.json").string();
  EXPECT_EQ(write_json(path, testing::sample_days()), files::WriteResult::written());
  EXPECT_EQ(plivex::testing::read_file(path), k_sample_json);
}

}  // namespace
}  // namespace plivex::report

// SPDX-License-Identifier: MIT
#include "service/sign_in_answers.hpp"

#include <algorithm>

namespace plivex::service {
namespace {

// What an address did, as a predicate of "The service ...".
std::string predicate(const AddressAnswer& answer) {
  // The wording doubles as the grouping key in describe_sign_in_answers, so two addresses share a
  // group only when their texts match, status number included.
  switch (answer.kind) {
    case AddressAnswer::Kind::status:
      return "answered HTTP " + std::to_string(answer.status);
    case AddressAnswer::Kind::not_json:
      return "answered with a body that is not JSON";
    case AddressAnswer::Kind::beyond_limits:
      return "answered with JSON too deep, wide or long to read";
    case AddressAnswer::Kind::too_large:
      return "answered with more than " +
             std::to_string(k_max_sign_in_bytes / (std::size_t{1024} * 1024)) + " MiB";
    case AddressAnswer::Kind::none:
      break;
  }
  return "gave no answer";
}

// "a", "a and b", "a, b and c".
std::string listed(const std::vector<std::string>& items) {
  std::string text;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i > 0) {
      // Three items get ", " before the second and " and " before the third; two get only " and ".
      text += i + 1 == items.size() ? " and " : ", ";
    }
    text += items[i];
  }
  return text;
}

}  // namespace

std::optional<std::string> describe_sign_in_answers(const std::vector<AddressAnswer>& answers) {
  // Also true for an empty list, so past this point there is at least one group to describe.
  if (std::all_of(answers.begin(), answers.end(), [](const AddressAnswer& answer) {
        return answer.kind == AddressAnswer::Kind::none;
      })) {
    return std::nullopt;
  }
  // The addresses grouped by what they did, in the order first met.
  std::vector<std::pair<std::string, std::vector<std::string>>> groups;
  for (const AddressAnswer& answer : answers) {
    const std::string did = predicate(answer);
    // A linear search over a vector keeps the groups in first-met order: /a 404, /b 503, /c 404
    // gives 404 with /a and /c, then 503 with /b.
    const auto group = std::find_if(groups.begin(), groups.end(),
                                    [&did](const auto& each) { return each.first == did; });
    if (group == groups.end()) {
      groups.push_back({did, {answer.path}});
    } else {
      group->second.push_back(answer.path);
    }
  }
  std::string text = "The service";
  for (std::size_t i = 0; i < groups.size(); ++i) {
    if (i > 0) {
      // The comma stays before "and" here, to set groups apart from the plain "and" that listed()
      // puts between paths.
      text += i + 1 == groups.size() ? ", and" : ",";
    }
    const auto& [did, paths] = groups[i];
    // A lone group holds all the addresses, so they need no naming.
    text += " " + did + " at " + (groups.size() == 1 ? "every sign-in address" : listed(paths));
  }
  return text + ".";
}

}  // namespace plivex::service

// SPDX-License-Identifier: MIT
#include "app/sign_in_words.hpp"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "app/texts.hpp"
#include "service/plivex_client.hpp"

namespace plivex::app {
namespace {

using Kind = service::AddressAnswer::Kind;

// The words of the reasons are the same in both themes and for a command.
std::string reason_words(TextId id, std::initializer_list<std::string_view> args = {}) {
  return fill(dialogue_text(id, false), args);
}

// What an address did, as a predicate of "The service ...".
std::string predicate(const service::AddressAnswer& answer) {
  switch (answer.kind) {
    case Kind::status:
      return reason_words(TextId::address_status, {std::to_string(answer.status)});
    case Kind::not_json:
      return reason_words(TextId::address_not_json);
    case Kind::beyond_limits:
      return reason_words(TextId::address_beyond_limits);
    case Kind::too_large:
      // The limit is given in whole mebibytes. The division drops any remainder, so a limit of
      // 1,572,864 bytes would be said as 1.
      return reason_words(TextId::address_too_large,
                  {std::to_string(service::k_max_sign_in_bytes / (std::size_t{1024} * 1024))});
    case Kind::none:
      break;
  }
  return reason_words(TextId::address_no_answer);
}

// "a", "a and b", "a, b and c".
std::string listed(const std::vector<std::string>& items) {
  std::string listing;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i > 0) {
      // The separator goes before an item and depends on whether that item is the last. With three
      // items, the second gets the comma and the third the "and"; with two, the second gets the
      // "and" at once.
      listing += reason_words(i + 1 == items.size() ? TextId::and_last : TextId::list_comma);
    }
    listing += items[i];
  }
  return listing;
}

}  // namespace

std::optional<std::string> describe_address_answers(
    const std::vector<service::AddressAnswer>& answers) {
  // An empty list passes this test as well, so it also gives std::nullopt. A single address that
  // answered is enough to go on, and the silent ones are then listed with the words for no answer.
  if (std::all_of(answers.begin(), answers.end(),
                  [](const service::AddressAnswer& answer) { return answer.kind == Kind::none; })) {
    return std::nullopt;
  }
  // The addresses grouped by what they did, in the order first met.
  std::vector<std::pair<std::string, std::vector<std::string>>> groups;
  for (const service::AddressAnswer& answer : answers) {
    // Addresses are grouped by the finished words, so the same kind with different statuses stays
    // apart. Answers of 404 from /a, 503 from /b and 404 from /c give two groups: 404 with /a and
    // /c, then 503 with /b.
    std::string did = predicate(answer);
    const auto group = std::find_if(groups.begin(), groups.end(),
                                    [&did](const auto& each) { return each.first == did; });
    if (group == groups.end()) {
      groups.emplace_back(std::move(did), std::vector<std::string>{answer.path});
    } else {
      group->second.push_back(answer.path);
    }
  }
  std::string clauses;
  for (std::size_t i = 0; i < groups.size(); ++i) {
    if (i > 0) {
      clauses += reason_words(i + 1 == groups.size() ? TextId::and_last_clause : TextId::clause_comma);
    }
    const auto& [did, paths] = groups[i];
    // A single group means that all the addresses did the same, so their paths are left out.
    clauses += groups.size() == 1 ? reason_words(TextId::at_every_address, {did})
                                  : reason_words(TextId::at_addresses, {did, listed(paths)});
  }
  return reason_words(TextId::service_did, {clauses});
}

std::optional<std::string> sign_in_failure_reason(const service::PlivexClient& client) {
  // A reason for getting no answer comes first and hides whatever the addresses list holds.
  if (const auto& reason = client.no_answer_reason()) {
    return reason_words(TextId::no_answer_from, {client.base_url(), *reason});
  }
  return describe_address_answers(client.address_answers());
}

std::string sign_in_failure_clause(const service::PlivexClient& client) {
  const auto reason = sign_in_failure_reason(client);
  // Only the reason is a full sentence that has to be cut down to a clause; the fallback words are
  // used as they stand.
  return reason ? as_clause(*reason) : std::string(command_text(TextId::invalid_credentials));
}

std::string as_clause(std::string sentence) {
  if (!sentence.empty() && sentence.back() == '.') {
    sentence.pop_back();
  }
  // Emptiness is tested again because a lone "." is empty by now, and front() on an empty string
  // is undefined. Only an ASCII capital is lowered, so a sentence starting with any other
  // character keeps it.
  if (!sentence.empty() && sentence.front() >= 'A' && sentence.front() <= 'Z') {
    sentence.front() = static_cast<char>(sentence.front() - 'A' + 'a');
  }
  return sentence;
}

}  // namespace plivex::app

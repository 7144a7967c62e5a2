// SPDX-License-Identifier: MIT
#include "contract/contract_words.hpp"

#include <cstddef>
#include <iterator>

namespace plivex::contract {
namespace {

using enum ContractWord;

struct ContractWordRow {
  ContractWord id;
  std::string_view text;
};

constexpr ContractWordRow k_contract_word_rows[] = {
    {substitute_day, "{} (substitute day)"},
    {observed_day, "{} (observed)"},
};

// Each row stands at its id's place, so that the lookup need not search.
constexpr bool contract_rows_in_order() {
  for (std::size_t i = 0; i < std::size(k_contract_word_rows); ++i) {
    if (static_cast<std::size_t>(k_contract_word_rows[i].id) != i) {
      return false;
    }
  }
  return std::size(k_contract_word_rows) == static_cast<std::size_t>(observed_day) + 1;
}
static_assert(contract_rows_in_order(),
              "k_contract_word_rows must list every ContractWord once, in order");

}  // namespace

std::string_view contract_text(ContractWord id) {
  return k_contract_word_rows[static_cast<std::size_t>(id)].text;
}

}  // namespace plivex::contract

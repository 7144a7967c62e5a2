// SPDX-License-Identifier: MIT
#include "contract/contract_words.hpp"

#include <cstddef>

namespace plivex::contract {
namespace {

using enum ContractWord;

// Maps each word's id to its text by using the id as the row index, so rows must stay in the
// enum's order.
struct ContractWordRow {
  ContractWord id;
  std::string_view text;
};

constexpr ContractWordRow k_contract_word_rows[] = {
    {substitute_day, "{} (substitute day)"},
    {observed_day, "{} (observed)"},
};

// Names the last enumerator, so one appended after it must replace it here.
static_assert(tables::rows_in_order(k_contract_word_rows, observed_day),
              "k_contract_word_rows must list every ContractWord once, in order");

}  // namespace

std::string_view contract_text(ContractWord id) {
  return k_contract_word_rows[static_cast<std::size_t>(id)].text;
}

}  // namespace plivex::contract

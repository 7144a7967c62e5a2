// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

#include "tables/table_rows.hpp"

namespace plivex::contract {

// Every text the contract says in its own words, by id: what a holiday's
// name becomes on the day it moves to. The one place a translation of them
// would replace; the names of holidays and countries are the rules' own.
enum class ContractWord {
  substitute_day,
  observed_day,
};

// The text of `id`, "{}" marking what is filled in.
std::string_view contract_text(ContractWord id);

// The text of `id` with `args` filled in.
template <typename... Args>
std::string contract_words(ContractWord id, const Args&... args) {
  return tables::fill(contract_text(id), args...);
}

}  // namespace plivex::contract

// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include <fmt/core.h>

namespace plivex::tables {

// Whether each row of a table keyed by an enum (its member `key`, `id`
// unless named) stands at its id's place, and every id through `last` has
// its row: a table a lookup may index by id. For a static_assert beside the
// table.
template <typename Row, std::size_t N, typename Id>
constexpr bool rows_in_order(const Row (&rows)[N], Id last, Id Row::*key = &Row::id) {
  for (std::size_t i = 0; i < N; ++i) {
    if (static_cast<std::size_t>(rows[i].*key) != i) {
      return false;
    }
  }
  return N == static_cast<std::size_t>(last) + 1;
}

// A row's text with each "{}" filled, in order, with `args`, shown as they
// are: what they hold is never read as a mark.
template <typename... Args>
std::string fill(std::string_view text, const Args&... args) {
  return fmt::format(fmt::runtime(text), args...);
}

}  // namespace plivex::tables

// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

#include "tables/table_rows.hpp"

namespace plivex::ui {

// Every text the prompts and the console say in their own words, by id. The
// one place a translation of them would replace; questions and choices come
// from the caller.
enum class UiWord {
  select_hint,
  enter_a_choice,
  output_closed,
};

// The text of `id`, "{}" marking what is filled in.
std::string_view ui_text(UiWord id);

// The text of `id` with `args` filled in.
template <typename... Args>
std::string ui_words(UiWord id, const Args&... args) {
  return tables::fill(ui_text(id), args...);
}

}  // namespace plivex::ui

// SPDX-License-Identifier: MIT
#include "ui/ui_words.hpp"

#include <cstddef>
#include <iterator>

namespace plivex::ui {
namespace {

using enum UiWord;

struct UiWordRow {
  UiWord id;
  std::string_view text;
};

constexpr UiWordRow k_ui_word_rows[] = {
    {select_hint, "(Use arrow keys)"},
    {enter_a_choice, "Enter a number from 1 to {} or a choice's text."},
    {output_closed, "the output is closed"},
};

// Each row stands at its id's place, so that the lookup need not search.
constexpr bool ui_rows_in_order() {
  for (std::size_t i = 0; i < std::size(k_ui_word_rows); ++i) {
    if (static_cast<std::size_t>(k_ui_word_rows[i].id) != i) {
      return false;
    }
  }
  return std::size(k_ui_word_rows) == static_cast<std::size_t>(output_closed) + 1;
}
static_assert(ui_rows_in_order(), "k_ui_word_rows must list every UiWord once, in order");

}  // namespace

std::string_view ui_text(UiWord id) { return k_ui_word_rows[static_cast<std::size_t>(id)].text; }

}  // namespace plivex::ui

// SPDX-License-Identifier: MIT
#include "ui/ui_words.hpp"

#include <cstddef>

namespace plivex::ui {
namespace {

using enum UiWord;

// Holds the console's own texts in a constant table that ui_text() indexes directly by the value
// of the id.
struct UiWordRow {
  UiWord id;
  std::string_view text;
};

constexpr UiWordRow k_ui_word_rows[] = {
    {select_hint, "(Use arrow keys)"},
    {enter_a_choice, "Enter a number from 1 to {} or a choice's text."},
    {output_closed, "the output is closed"},
};

// Since ui_text() does no search, a row out of place would return another id's text; the check
// stops that at compile time.
static_assert(tables::rows_in_order(k_ui_word_rows, output_closed),
              "k_ui_word_rows must list every UiWord once, in order");

}  // namespace

std::string_view ui_text(UiWord id) { return k_ui_word_rows[static_cast<std::size_t>(id)].text; }

}  // namespace plivex::ui

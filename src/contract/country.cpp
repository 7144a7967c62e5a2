// SPDX-License-Identifier: MIT
#include "contract/country.hpp"

#include "contract/countries/austria.hpp"
#include "contract/countries/belgium.hpp"
#include "contract/countries/denmark.hpp"
#include "contract/countries/finland.hpp"
#include "contract/countries/germany.hpp"
#include "contract/countries/great_britain.hpp"
#include "contract/countries/ireland.hpp"
#include "contract/countries/netherlands.hpp"
#include "contract/countries/norway.hpp"
#include "contract/countries/sweden.hpp"
#include "contract/countries/united_states.hpp"

namespace plivex::contract {
namespace {

// One row per country: a new country is its rules' file and a row here.
constexpr Country k_countries[] = {
    {"DK", "Denmark", k_denmark},
    {"SE", "Sweden", k_sweden},
    {"NO", "Norway", k_norway},
    {"FI", "Finland", k_finland},
    {"DE", "Germany", k_germany},
    {"AT", "Austria", k_austria},
    {"NL", "the Netherlands", k_netherlands},
    {"BE", "Belgium", k_belgium},
    {"IE", "Ireland", k_ireland},
    {"GB", "England and Wales", k_great_britain},
    {"US", "the United States", k_united_states},
};

// Finds a country by its two-letter code in a constant table, and reads a holiday choice on top of
// that lookup. Results point into the table, so they stay valid for the whole run. Case folding
// covers only ASCII letters and ignores the locale.
char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace

std::span<const Country> countries() { return k_countries; }

const Country* find_country(std::string_view code) {
  for (const Country& country : k_countries) {
    // The size test comes first so that both indexes exist. Only the input is folded, so codes in
    // the table must be upper case: "dk" finds "DK".
    if (code.size() == 2 && upper(code[0]) == country.code[0] &&
        upper(code[1]) == country.code[1]) {
      return &country;
    }
  }
  return nullptr;
}

std::optional<const Country*> read_holiday_choice(std::string_view word) {
  if (word == k_no_holidays_word) {
    // Gives an optional that holds nullptr, a valid choice, unlike the nullopt below for an
    // unknown word.
    return nullptr;
  }
  if (const Country* country = find_country(word)) {
    return country;
  }
  return std::nullopt;
}

}  // namespace plivex::contract

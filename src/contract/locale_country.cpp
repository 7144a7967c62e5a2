// SPDX-License-Identifier: MIT
#include "contract/locale_country.hpp"

namespace plivex::contract {

// Reduces the three settings to one territory code by cutting the chosen string twice, and leaves
// it to find_country to say whether that code is known.
const Country* locale_country(std::string_view lc_all, std::string_view lc_time,
                              std::string_view lang) {
  std::string_view locale = !lc_all.empty() ? lc_all : !lc_time.empty() ? lc_time : lang;
  // With neither mark present, find_first_of gives npos and substr keeps everything; "de_DE@euro"
  // becomes "de_DE".
  locale = locale.substr(0, locale.find_first_of(".@"));
  const std::size_t underscore = locale.find('_');
  if (underscore == std::string_view::npos) {
    return nullptr;
  }
  const std::string_view territory = locale.substr(underscore + 1);
  // A territory is upper case: "da_dk" is no locale name.
  for (const char c : territory) {
    if (c < 'A' || c > 'Z') {
      return nullptr;
    }
  }
  return find_country(territory);
}

}  // namespace plivex::contract

// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>

#include "contract/country.hpp"

namespace plivex::contract {

// The country of the locale's territory, when its holidays are known: the
// first non-empty of the values of LC_ALL, LC_TIME and LANG (empty when
// unset) read as language[_TERRITORY][.codeset][@modifier], so "da_DK.UTF-8"
// gives Denmark; nullptr for a locale without a territory ("C", "POSIX") or
// with another.
const Country* locale_country(std::string_view lc_all, std::string_view lc_time,
                              std::string_view lang);

}  // namespace plivex::contract

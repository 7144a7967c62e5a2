// SPDX-License-Identifier: MIT
#include "contract/country.hpp"

#include <gtest/gtest.h>

#include "contract/locale_country.hpp"

namespace plivex::contract {
namespace {

// Looks up countries by their two-letter codes, by the word of a holiday choice and by the locale
// variables, and compares each answer with a table of cases. A lookup gives a pointer to the entry
// in countries(), or null when nothing matches. code_of turns that pointer into text, null
// becoming "none", so that the locale cases can be written and reported as plain strings.
std::string_view code_of(const Country* country) { return country ? country->code : "none"; }

TEST(FindCountry, KnowsEachCountryByItsCodeInEitherCase) {
  for (const Country& country : countries()) {
    // Compares addresses: the lookup must give the table's own entry, not an equal copy.
    EXPECT_EQ(find_country(country.code), &country);
    // The shift works on ASCII capitals, so "DK" becomes "dk"; a code must have at least two
    // letters here.
    const std::string lower = {static_cast<char>(country.code[0] - 'A' + 'a'),
                               static_cast<char>(country.code[1] - 'A' + 'a')};
    EXPECT_EQ(find_country(lower), &country);
    EXPECT_FALSE(country.rules.empty()) << country.code;
  }
  for (const char* code : {"", "D", "DKK", "XX", "UK", "none", "D K"}) {
    EXPECT_EQ(find_country(code), nullptr) << code;
  }
  EXPECT_EQ(find_country("DK")->name, "Denmark");
}

TEST(ReadHolidayChoice, IsACountryOrNone) {
  // The optional has two kinds of nothing: one that holds a null pointer is the valid choice
  // "none", while an empty one, below, means that the word was not understood.
  EXPECT_EQ(read_holiday_choice("none"), std::optional<const Country*>(nullptr));
  EXPECT_EQ(read_holiday_choice("se"), std::optional<const Country*>(find_country("SE")));
  for (const char* word : {"", "None", "NONE", "xx", "Denmark"}) {
    EXPECT_EQ(read_holiday_choice(word), std::nullopt) << word;
  }
}

TEST(LocaleCountry, TakesTheTerritoryOfTheFirstLocaleVariableSet) {
  // The three variables stand in their order of precedence: LC_ALL before LC_TIME before LANG,
  // with "" for one that is not set.
  struct Case {
    const char* lc_all;
    const char* lc_time;
    const char* lang;
    std::string_view want;
  };
  const Case cases[] = {
      {"", "", "da_DK.UTF-8", "DK"},
      {"", "", "de_AT", "AT"},
      {"", "", "en_GB.ISO-8859-1@euro", "GB"},
      {"", "", "nb_NO.utf8", "NO"},
      {"", "sv_SE.UTF-8", "en_US.UTF-8", "SE"},
      {"fi_FI.UTF-8", "sv_SE.UTF-8", "en_US.UTF-8", "FI"},
      // The first set variable decides, even when its territory is unknown.
      {"C.UTF-8", "", "da_DK.UTF-8", "none"},
      {"fr_FR.UTF-8", "", "da_DK.UTF-8", "none"},
      {"", "", "", "none"},
      {"", "", "POSIX", "none"},
      {"", "", "da", "none"},
      {"", "", "da_dk.UTF-8", "none"},
      {"", "", "nl_NL@euro", "NL"},
      {"", "", "en_IE.UTF-8", "IE"},
      {"", "", "nl_BE.UTF-8", "BE"},
      {"", "", "de_DE.UTF-8", "DE"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(code_of(locale_country(c.lc_all, c.lc_time, c.lang)), c.want)
        << c.lc_all << '|' << c.lc_time << '|' << c.lang;
  }
}

}  // namespace
}  // namespace plivex::contract

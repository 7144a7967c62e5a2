// SPDX-License-Identifier: MIT
#include "config/config_words.hpp"

#include <cstddef>

namespace plivex::config {
namespace {

using enum ConfigWord;

// The lookup goes by a row's position and does not read id, which is there so that the order can
// be checked at compile time.
struct ConfigWordRow {
  ConfigWord id;
  std::string_view text;
};

// Rows stand in the enum's order, so a new word needs its row at the same place as its enumerator.
// The values are worded to follow "not": not_expected filled with weekly_hours_values reads "not a
// number of hours from 0 to 168".
constexpr ConfigWordRow k_config_word_rows[] = {
    {text_type, "text"},
    {number_type, "number"},
    {list_of_text_type, "list of text"},
    {true_or_false, "true or false"},

    {theme_values, "\"fallout\" or \"normal\""},
    {weekly_hours_values, "a number of hours from 0 to 168"},
    {holidays_values, "a country code such as \"DK\", or \"none\""},
    {days_off_values, "a list of days \"YYYY-MM-DD\" and ranges \"YYYY-MM-DD..YYYY-MM-DD\""},
    {calendar_values, "the path of an iCalendar file"},
    {work_days_values, "a list of days from \"mon\" to \"sun\", at least one and none twice"},
    {date_values, "a date \"YYYY-MM-DD\""},
    {hours_values, "a number of hours"},

    {theme_default, "\"fallout\""},
    {no_default, "none"},
    {locale_country_default, "the locale's country, else none"},
    {true_default, "true"},
    {work_days_default, "[\"mon\", \"tue\", \"wed\", \"thu\", \"fri\"]"},
    {first_of_january_default, "1 January of this year"},
    {zero_default, "0"},

    {not_expected, "not {}"},
    {ends_before_it_starts, "{} ends before it starts"},
    {not_a_day_or_range, "{} is not a day YYYY-MM-DD or a range YYYY-MM-DD..YYYY-MM-DD"},
    {not_a_small_regular_file, "not a small regular file"},

    {retro_header, "[bold #33ff33]ROBCO INDUSTRIES (TM) TERMLINK PROTOCOL[/bold #33ff33]"},
    {retro_welcome, "[highlight]WELCOME TO PLIVEX-OS v1.0.0[/highlight]"},
    {normal_header, "[bold blue]Plivex CLI Official Interface[/bold blue]"},
    {normal_welcome, "[bold blue]Welcome to Plivex CLI[/bold blue]"},
};

// The second argument is the last enumerator, so a word added after normal_welcome has to take its
// place here.
static_assert(tables::rows_in_order(k_config_word_rows, normal_welcome),
              "k_config_word_rows must list every ConfigWord once, in order");

}  // namespace

std::string_view config_text(ConfigWord id) {
  // No enumerator is given a value of its own, so the cast yields its position: theme_values is 4,
  // the fifth row.
  return k_config_word_rows[static_cast<std::size_t>(id)].text;
}

}  // namespace plivex::config

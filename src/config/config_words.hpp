// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

#include "tables/table_rows.hpp"

namespace plivex::config {

// Every text the settings say in their own words, by id: each setting's
// type, the values it takes and its default, why a value is ignored, and the
// themes' header lines. The one place a translation of them would replace.
enum class ConfigWord {
  // The settings' types.
  text_type,
  number_type,
  list_of_text_type,
  true_or_false,
  // The values they take.
  theme_values,
  weekly_hours_values,
  holidays_values,
  days_off_values,
  calendar_values,
  work_days_values,
  date_values,
  hours_values,
  // Their defaults.
  theme_default,
  no_default,
  locale_country_default,
  true_default,
  work_days_default,
  first_of_january_default,
  zero_default,
  // Why a value is ignored.
  not_expected,
  ends_before_it_starts,
  not_a_day_or_range,
  not_a_small_regular_file,
  // The themes' header lines (markup).
  retro_header,
  retro_welcome,
  normal_header,
  normal_welcome,
};

// The text of `id`, "{}" marking what is filled in.
std::string_view config_text(ConfigWord id);

// The text of `id` with `args` filled in.
template <typename... Args>
std::string config_words(ConfigWord id, const Args&... args) {
  return tables::fill(config_text(id), args...);
}

}  // namespace plivex::config

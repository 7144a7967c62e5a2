// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "contract/contract.hpp"
#include "workdays/buckets.hpp"

namespace plivex::workdays {

// The most hours a week holds.
inline constexpr double k_max_weekly_target = contract::k_max_weekly_hours;

// Whether `hours` can be a weekly target: a number from 0 to 168.
bool valid_weekly_target(double hours);

// A weekly target as typed: a decimal number from 0 to 168, its decimals
// after a point or a comma ("38", "37.5", "37,5"), zero also with a minus
// sign ("-0" is 0); std::nullopt for anything else (a plus sign, an
// exponent, blanks, "nan").
std::optional<double> read_weekly_target(std::string_view text);

// Measures the buckets, oldest first, against `weekly_hours` spread over
// `days_a_week` working days: a bucket's target is the weekly hours times its
// target days (see day_counts.hpp) divided by the days a week (none without
// working days), its difference the hours less the target, its balance the
// running sum of the differences.
void measure_against_target(std::span<Bucket> buckets, double weekly_hours, unsigned days_a_week);

}  // namespace plivex::workdays

// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>

#include "workdays/buckets.hpp"

namespace plivex::report {

// What the summary of a grouping is called, as its table's title and its
// workbook's sheet: "Hours per week", "Hours per month", "Hours per year".
std::string_view summary_title(workdays::Grouping grouping);

}  // namespace plivex::report

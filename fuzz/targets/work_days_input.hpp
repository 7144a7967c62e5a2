// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>

#include "workdays/work_days.hpp"

namespace plivex::fuzz {

// Worked days built from a fuzz input, one day per step: a flags byte, the
// key, the hours (a decimal text or the raw bits of any double, NaN and
// infinities included) and the text (kept as a string, or read as JSON and
// kept as that value when it parses). A key met before is skipped.
workdays::WorkDays work_days_from_input(const std::uint8_t* data, std::size_t size);

}  // namespace plivex::fuzz

// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace plivex::report {

// Fixed notation with two decimals ("7.50"): the exact double rounded to the
// nearest, ties to even; a negative value keeps its sign even at "-0.00".
std::string format_two_decimals(double value);

// format_two_decimals() with a sign always: "+1.50", "-2.25", "+0.00".
std::string format_signed_two_decimals(double value);

// The shortest text that reads back as the same double, always with a decimal
// point or an exponent ("8.0", "1e-05", "1e+16"): fixed notation for
// magnitudes from 1e-4 up to below 1e16, exponent notation otherwise. "null"
// for NaN and infinities, which JSON cannot hold.
std::string format_json_number(double value);

}  // namespace plivex::report

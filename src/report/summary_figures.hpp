// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "workdays/summary.hpp"

namespace plivex::report {

// A figure as shown, in hundredths of an hour; std::nullopt for one that is
// not a number (which folded days never give).
using ShownFigure = std::optional<std::int64_t>;

// One bucket's figures as shown.
struct ShownBucket {
  ShownFigure hours;
  ShownFigure target;
  ShownFigure difference;  // hours - target
  ShownFigure balance;     // the running sum of the differences
};

// A summary's figures as every view of it shows them, in hundredths of an
// hour, so that a calculator gets what is printed: the hours' total is the
// report's (the period's hours rounded to two decimals), and each bucket's
// hours are its own rounded up or down so that the column adds up to it
// (largest remainder: the buckets whose hours lost the most to rounding get
// the hundredths left over, earlier buckets first on a tie; a bucket without
// hours keeps 0). The targets are rounded the same way to their total. A
// difference is the hours less the target as shown, and the balance the
// running sum of those differences, the last of them the total difference.
// A figure that is not a number spoils the totals and balances it enters.
struct ShownFigures {
  std::vector<ShownBucket> buckets;  // one per bucket of the summary, in its order
  ShownFigure hours = 0;
  ShownFigure target = 0;
  ShownFigure difference = 0;
};

ShownFigures shown_figures(const workdays::Summary& summary);

// A figure as a decimal with two places: "12.34", "-0.05", "0.00"; empty for
// one that is not a number.
std::string format_hundredths(ShownFigure figure);

// format_hundredths() with a sign always: "+1.50", "-2.25", "+0.00".
std::string format_signed_hundredths(ShownFigure figure);

// A figure as the number a spreadsheet cell holds: 12.34.
double hundredths_value(std::int64_t hundredths);

}  // namespace plivex::report

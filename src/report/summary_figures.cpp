// SPDX-License-Identifier: MIT
#include "report/summary_figures.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numeric>
#include <optional>

#include <fmt/format.h>

#include "report/number_format.hpp"

namespace plivex::report {
namespace {

// Far beyond any period's hours that the fold lets through (24 a day for a
// century is under 10^6), and well within what hundredths can count.
constexpr double k_largest_figure = 1e12;

// `value` rounded to hundredths as format_two_decimals() rounds it (the
// exact double, ties to even), so that a total agrees with the report's.
ShownFigure hundredths_of(double value) {
  if (!std::isfinite(value) || std::fabs(value) > k_largest_figure) {
    return std::nullopt;
  }
  const std::string text = format_two_decimals(value);
  std::int64_t hundredths = 0;
  for (const char c : text) {
    if (c >= '0' && c <= '9') {
      hundredths = hundredths * 10 + (c - '0');
    }
  }
  return text.starts_with('-') ? -hundredths : hundredths;
}

// Each value rounded to hundredths, then moved up or down by one where it
// lost or gained the most in rounding, until they add up to `total`. A value
// of exactly 0 is never moved, nor one below 0.
std::vector<ShownFigure> apportion(const std::vector<double>& values, ShownFigure total) {
  std::vector<ShownFigure> shown(values.size());
  std::vector<double> remainder(values.size());
  std::int64_t left = total.value_or(0);
  for (std::size_t i = 0; i < values.size(); ++i) {
    shown[i] = hundredths_of(values[i]);
    if (!shown[i]) {
      return shown;  // nothing adds up to a total that is not a number
    }
    remainder[i] = values[i] * 100.0 - static_cast<double>(*shown[i]);
    left -= *shown[i];
  }
  const std::int64_t step = left > 0 ? 1 : -1;
  std::vector<std::size_t> order(values.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  // Those that lost the most first when adding, those that gained the most first when taking.
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return step > 0 ? remainder[a] > remainder[b] : remainder[a] < remainder[b];
  });
  for (const std::size_t i : order) {
    if (left == 0) {
      break;
    }
    if (values[i] != 0.0 && *shown[i] + step >= 0) {
      *shown[i] += step;
      left -= step;
    }
  }
  return shown;
}

std::vector<double> figures_of(const workdays::Summary& summary, double workdays::Bucket::*field) {
  std::vector<double> figures;
  figures.reserve(summary.buckets.size());
  for (const workdays::Bucket& bucket : summary.buckets) {
    figures.push_back(bucket.*field);
  }
  return figures;
}

// a + b, or a - b with `sign` -1; not a number when either is not.
ShownFigure add(ShownFigure a, ShownFigure b, int sign = 1) {
  return a && b ? ShownFigure(*a + sign * *b) : std::nullopt;
}

}  // namespace

ShownFigures shown_figures(const workdays::Summary& summary) {
  const std::vector<ShownFigure> hours =
      apportion(figures_of(summary, &workdays::Bucket::hours), hundredths_of(summary.hours));
  const std::vector<ShownFigure> targets =
      summary.weekly_target
          ? apportion(figures_of(summary, &workdays::Bucket::target), hundredths_of(summary.target))
          : std::vector<ShownFigure>(summary.buckets.size(), 0);
  ShownFigures shown;
  for (std::size_t i = 0; i < summary.buckets.size(); ++i) {
    ShownBucket bucket{hours[i], targets[i], add(hours[i], targets[i], -1), std::nullopt};
    shown.difference = add(shown.difference, bucket.difference);
    bucket.balance = shown.difference;
    shown.hours = add(shown.hours, bucket.hours);
    shown.target = add(shown.target, bucket.target);
    shown.buckets.push_back(bucket);
  }
  return shown;
}

std::string format_hundredths(ShownFigure figure) {
  if (!figure) {
    return "";
  }
  const std::int64_t magnitude = std::llabs(*figure);
  return fmt::format("{}{}.{:02d}", *figure < 0 ? "-" : "", magnitude / 100, magnitude % 100);
}

std::string format_signed_hundredths(ShownFigure figure) {
  std::string text = format_hundredths(figure);
  if (figure && *figure >= 0) {
    text.insert(text.begin(), '+');
  }
  return text;
}

double hundredths_value(std::int64_t hundredths) {
  return static_cast<double>(hundredths) / 100.0;
}

}  // namespace plivex::report

// SPDX-License-Identifier: MIT
#include "report/summary_view.hpp"

#include <algorithm>
#include <optional>
#include <string>

#include "report/description.hpp"
#include "report/labels.hpp"
#include "report/summary_figures.hpp"
#include "report/summary_notes.hpp"
#include "ui/table_render.hpp"

namespace plivex::report {
namespace {

// Narrower than this, a bar tells nothing.
constexpr int k_min_bar_width = 4;

// "Hours per week (public holidays of Denmark)": the calendar counted.
std::string title(const workdays::Summary& summary, const Labels& labels) {
  return labels.line(Label::titled_with_holidays, labels.summary_title(summary.grouping),
                     holiday_calendar_words(summary.holiday_calendar, labels));
}

// The largest of the hours and the targets: what fills a bar.
double bar_scale(const workdays::Summary& summary) {
  double scale = 0.0;
  for (const workdays::Bucket& bucket : summary.buckets) {
    scale = std::max({scale, bucket.hours, summary.weekly_target ? bucket.target : 0.0});
  }
  return scale;
}

}  // namespace

ui::Table summary_table(const workdays::Summary& summary, const Labels& labels,
                        const SummaryLook& look) {
  const bool target = summary.weekly_target.has_value();
  const auto figure = [&labels](Label id) {
    return ui::Column{std::string(labels.text(id)), "", ui::Justify::right};
  };
  ui::Table table;
  table.title = title(summary, labels);
  table.columns = {
      {std::string(labels.text(Label::period_column)), "highlight", ui::Justify::left},
      figure(Label::days_column),
      figure(Label::hours_column),
  };
  if (target) {
    table.columns.push_back(figure(Label::target_column));
    table.columns.push_back(figure(Label::difference_column));
    table.columns.push_back(figure(Label::balance_column));
  }
  table.columns.push_back(figure(Label::off_column));
  table.columns.push_back(figure(Label::absent_column));
  const ShownFigures shown = shown_figures(summary);
  for (std::size_t i = 0; i < summary.buckets.size(); ++i) {
    const workdays::Bucket& bucket = summary.buckets[i];
    const ShownBucket& figures = shown.buckets[i];
    std::vector<std::string> row = {bucket.label, std::to_string(bucket.days),
                                    format_hundredths(figures.hours)};
    if (target && bucket.after_today) {
      // Nothing is asked of days to come.
      row.insert(row.end(), 3, std::string());
    } else if (target) {
      row.push_back(format_hundredths(figures.target));
      row.push_back(format_signed_hundredths(figures.difference));
      row.push_back(format_signed_hundredths(figures.balance));
    }
    row.push_back(std::to_string(bucket.days_off));
    row.push_back(std::to_string(bucket.absent_days));
    table.rows.push_back(std::move(row));
  }
  std::vector<std::string> total = {std::string(labels.text(Label::total_row)),
                                    std::to_string(summary.days),
                                    format_hundredths(shown.hours)};
  if (target) {
    total.push_back(format_hundredths(shown.target));
    total.push_back(format_signed_hundredths(shown.difference));
    total.emplace_back();  // the last balance is the total difference
  }
  total.push_back(std::to_string(summary.days_off));
  total.push_back(std::to_string(summary.absent_days));
  table.rows.push_back(std::move(total));

  // The bar column, empty, takes its two blanks of padding; the bars take
  // what is left of the line.
  table.columns.push_back({"", "highlight", ui::Justify::left});
  const int bar_width = look.width - ui::table_width(table);
  if (bar_width < k_min_bar_width) {
    table.columns.pop_back();
    return table;
  }
  const double scale = bar_scale(summary);
  for (std::size_t i = 0; i < summary.buckets.size(); ++i) {
    const workdays::Bucket& bucket = summary.buckets[i];
    table.rows[i].push_back(ui::bar_text(
        bucket.hours, scale, bar_width,
        target && !bucket.after_today ? std::optional<double>(bucket.target) : std::nullopt,
        look.glyphs));
  }
  return table;
}

}  // namespace plivex::report

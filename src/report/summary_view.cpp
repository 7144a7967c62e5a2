// SPDX-License-Identifier: MIT
#include "report/summary_view.hpp"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "report/labels.hpp"
#include "report/summary_figures.hpp"
#include "report/summary_notes.hpp"
#include "ui/table_render.hpp"
#include "ui/terminal_text.hpp"

namespace plivex::report {
namespace {

// Narrower than this, a bar tells nothing.
constexpr int k_min_bar_width = 4;

// A column's header: its word, a shorter one, and the shortest, for lines
// too narrow for the others.
struct Header {
  Label word;
  Label brief;
  Label least;
};

constexpr Header k_period_header{Label::period_column, Label::period_column,
                                 Label::period_column};
constexpr Header k_days_header{Label::days_column, Label::days_column, Label::days_column_least};
constexpr Header k_hours_header{Label::hours_column, Label::hours_column_brief,
                                Label::hours_column_least};
constexpr Header k_target_header{Label::target_column, Label::target_column_brief,
                                 Label::target_column_least};
constexpr Header k_difference_header{Label::difference_column, Label::difference_column_brief,
                                     Label::difference_column_brief};
constexpr Header k_balance_header{Label::balance_column, Label::balance_column_brief,
                                  Label::balance_column_brief};
constexpr Header k_off_header{Label::off_column, Label::off_column, Label::off_column_least};
constexpr Header k_absent_header{Label::absent_column, Label::absent_column_brief,
                                 Label::absent_column_least};

// How the table makes room on a narrow line, after its bars have gone, in
// the order tried.
enum class Squeeze { brief_headers, compact, least_headers };

// "Hours per week (public holidays of Denmark)": the calendar counted.
std::string title(const workdays::Summary& summary, const Labels& labels) {
  return labels.line(Label::titled_with_holidays, labels.summary_title(summary.grouping),
                     holiday_calendar_words(summary.holiday_calendar, labels));
}

// The largest of the hours and the targets: what fills a bar.
double bar_scale(const workdays::Summary& summary) {
  // Starting from zero keeps the scale from going negative and gives 0.0 when there are no
  // buckets. With hours of 38 and 42 and targets of 40 the result is 42.
  double scale = 0.0;
  for (const workdays::Bucket& bucket : summary.buckets) {
    scale = std::max({scale, bucket.hours, summary.weekly_target ? bucket.target : 0.0});
  }
  return scale;
}

// The headers of the summary's columns, in their order.
std::vector<Header> headers_of(const workdays::Summary& summary) {
  if (summary.weekly_target) {
    return {k_period_header,     k_days_header,    k_hours_header, k_target_header,
            k_difference_header, k_balance_header, k_off_header,   k_absent_header};
  }
  return {k_period_header, k_days_header, k_hours_header, k_off_header, k_absent_header};
}

// The figures of each bucket and of the total, one row each, without bars,
// as shown_figures() has them, so that the columns add up to the total.
std::vector<std::vector<std::string>> figures(const workdays::Summary& summary,
                                              const Labels& labels) {
  const bool target = summary.weekly_target.has_value();
  const ShownFigures shown = shown_figures(summary);
  std::vector<std::vector<std::string>> rows;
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
    rows.push_back(std::move(row));
  }
  std::vector<std::string> total = {std::string(labels.text(Label::total_row)),
                                    std::to_string(summary.days), format_hundredths(shown.hours)};
  if (target) {
    total.push_back(format_hundredths(shown.target));
    total.push_back(format_signed_hundredths(shown.difference));
    total.emplace_back();  // the last balance is the total difference
  }
  total.push_back(std::to_string(summary.days_off));
  total.push_back(std::to_string(summary.absent_days));
  rows.push_back(std::move(total));
  return rows;
}

// The widest cell of column `c` below its header.
int figures_width(const ui::Table& table, std::size_t c) {
  int width = 0;
  for (const std::vector<std::string>& row : table.rows) {
    width = std::max(width, ui::display_width(row[c]));
  }
  return width;
}

// Makes room as `squeeze` says: cells one blank apart, or shorter headers,
// each the longest of its words (the brief ones, or all of them) that its
// figures are as wide as, else the shortest of those.
void squeeze_table(ui::Table& table, const std::vector<Header>& headers, const Labels& labels,
                   Squeeze squeeze) {
  if (squeeze == Squeeze::compact) {
    table.compact = true;
    return;
  }
  for (std::size_t c = 0; c < headers.size(); ++c) {
    const Header& header = headers[c];
    const std::string_view shortest =
        labels.text(squeeze == Squeeze::brief_headers ? header.brief : header.least);
    std::string_view chosen = shortest;
    for (const std::string_view word : {labels.text(header.word), labels.text(header.brief)}) {
      if (ui::display_width(word) <= figures_width(table, c)) {
        chosen = word;
        break;
      }
    }
    table.columns[c].header = std::string(chosen);
  }
}

// Adds the bar column when the line leaves room for bars of a few cells,
// filling what it leaves; false, adding nothing, when it does not.
bool add_bars(ui::Table& table, const workdays::Summary& summary, const SummaryLook& look) {
  // The bar column, empty, takes its two blanks of padding; the bars take
  // what is left of the line.
  table.columns.push_back({"", "highlight", ui::Justify::left});
  const int bar_width = look.width - ui::table_width(table);
  if (bar_width < k_min_bar_width) {
    table.columns.pop_back();
    return false;
  }
  const bool target = summary.weekly_target.has_value();
  const double scale = bar_scale(summary);
  for (std::size_t i = 0; i < summary.buckets.size(); ++i) {
    const workdays::Bucket& bucket = summary.buckets[i];
    table.rows[i].push_back(ui::bar_text(
        bucket.hours, scale, bar_width,
        target && !bucket.after_today ? std::optional<double>(bucket.target) : std::nullopt,
        look.glyphs));
  }
  return true;
}

}  // namespace

ui::Table summary_table(const workdays::Summary& summary, const Labels& labels,
                        const SummaryLook& look) {
  const std::vector<Header> headers = headers_of(summary);
  ui::Table table;
  table.title = title(summary, labels);
  for (const Header& header : headers) {
    const bool period = &header == &headers.front();
    table.columns.push_back({std::string(labels.text(header.word)), period ? "highlight" : "",
                             period ? ui::Justify::left : ui::Justify::right});
  }
  table.rows = figures(summary, labels);
  if (add_bars(table, summary, look)) {
    return table;
  }
  for (const Squeeze squeeze : {Squeeze::brief_headers, Squeeze::compact, Squeeze::least_headers}) {
    if (ui::table_width(table) <= look.width) {
      break;
    }
    squeeze_table(table, headers, labels, squeeze);
  }
  return table;
}

}  // namespace plivex::report

// SPDX-License-Identifier: MIT
#include "report/summary_view.hpp"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "report/description.hpp"
#include "report/labels.hpp"
#include "report/number_format.hpp"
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
  std::string_view word;
  std::string_view brief;
  std::string_view least;
};

constexpr Header k_period_header{"PERIOD", "PERIOD", "PERIOD"};
constexpr Header k_days_header{"DAYS", "DAYS", "D"};
constexpr Header k_hours_header{"HOURS", "HRS", "H"};
constexpr Header k_target_header{"TARGET", "TGT", "T"};
constexpr Header k_difference_header{"DIFFERENCE", "DIFF", "DIFF"};
constexpr Header k_balance_header{"BALANCE", "BAL", "BAL"};
constexpr Header k_off_header{"OFF", "OFF", "O"};
constexpr Header k_absent_header{"ABSENT", "ABS", "A"};

// How the table makes room on a narrow line, after its bars have gone, in
// the order tried.
enum class Squeeze { brief_headers, compact, least_headers };

// "Hours per week (public holidays of Denmark)": the calendar counted.
std::string title(const workdays::Summary& summary, bool retro) {
  const std::string text = std::string(summary_title(summary.grouping)) + " (" +
                           holiday_calendar_words(summary.holiday_calendar) + ")";
  return retro ? upper_case(text) : text;
}

// The largest of the hours and the targets: what fills a bar.
double bar_scale(const workdays::Summary& summary) {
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

// The figures of each bucket and of the total, one row each, without bars.
std::vector<std::vector<std::string>> figures(const workdays::Summary& summary) {
  const bool target = summary.weekly_target.has_value();
  std::vector<std::vector<std::string>> rows;
  for (const workdays::Bucket& bucket : summary.buckets) {
    std::vector<std::string> row = {bucket.label, std::to_string(bucket.days),
                                    format_two_decimals(bucket.hours)};
    if (target && bucket.after_today) {
      // Nothing is asked of days to come.
      row.insert(row.end(), 3, std::string());
    } else if (target) {
      row.push_back(format_two_decimals(bucket.target));
      row.push_back(format_signed_two_decimals(bucket.difference));
      row.push_back(format_signed_two_decimals(bucket.balance));
    }
    row.push_back(std::to_string(bucket.days_off));
    row.push_back(std::to_string(bucket.absent_days));
    rows.push_back(std::move(row));
  }
  std::vector<std::string> total = {"TOTAL", std::to_string(summary.days),
                                    format_two_decimals(summary.hours)};
  if (target) {
    total.push_back(format_two_decimals(summary.target));
    total.push_back(format_signed_two_decimals(summary.hours - summary.target));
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
void squeeze_table(ui::Table& table, const std::vector<Header>& headers, Squeeze squeeze) {
  if (squeeze == Squeeze::compact) {
    table.compact = true;
    return;
  }
  for (std::size_t c = 0; c < headers.size(); ++c) {
    const Header& header = headers[c];
    const std::string_view shortest =
        squeeze == Squeeze::brief_headers ? header.brief : header.least;
    std::string_view chosen = shortest;
    for (const std::string_view word : {header.word, header.brief}) {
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

ui::Table summary_table(const workdays::Summary& summary, bool retro, const SummaryLook& look) {
  const std::vector<Header> headers = headers_of(summary);
  ui::Table table;
  table.title = title(summary, retro);
  for (const Header& header : headers) {
    const bool period = &header == &headers.front();
    table.columns.push_back({std::string(header.word), period ? "highlight" : "",
                             period ? ui::Justify::left : ui::Justify::right});
  }
  table.rows = figures(summary);
  if (add_bars(table, summary, look)) {
    return table;
  }
  for (const Squeeze squeeze : {Squeeze::brief_headers, Squeeze::compact, Squeeze::least_headers}) {
    if (ui::table_width(table) <= look.width) {
      break;
    }
    squeeze_table(table, headers, squeeze);
  }
  return table;
}

}  // namespace plivex::report

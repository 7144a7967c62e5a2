// SPDX-License-Identifier: MIT
#include "report/summary_workbook.hpp"

#include <chrono>
#include <string>
#include <vector>

#include <xlsxwriter.h>

#include "calendar/day_key.hpp"
#include "report/labels.hpp"
#include "report/summary_figures.hpp"

namespace plivex::report {
namespace {

// Columns of the sheet, from A.
constexpr lxw_col_t k_period = 0;
constexpr lxw_col_t k_start = 1;
constexpr lxw_col_t k_end = 2;
constexpr lxw_col_t k_days = 3;
constexpr lxw_col_t k_hours = 4;
// Columns 5 to 7 hold these figures only when there is a weekly target. Without one the day counts
// move up to columns 5 and 6, so check the target before using a column from here on.
constexpr lxw_col_t k_target = 5;
constexpr lxw_col_t k_difference = 6;
constexpr lxw_col_t k_balance = 7;
// The day counts follow the last figure: the hours', or the balance's.
constexpr lxw_col_t k_day_counts = 2;

constexpr lxw_col_t k_chart_gap = 1;  // blank columns between the table and the chart
constexpr lxw_color_t k_target_color = 0xC00000;

// The column of the last figure: the balance with a target, else the hours.
lxw_col_t last_figure(const workdays::Summary& summary) {
  return summary.weekly_target ? k_balance : k_hours;
}

// Spreadsheets count days from 1900: an earlier date is written as its day key.
lxw_error write_date(lxw_worksheet* sheet, lxw_row_t row, lxw_col_t column, calendar::Date date,
                     lxw_format* format) {
  const std::chrono::year_month_day ymd{date};
  if (ymd.year() < std::chrono::year{1900}) {
    return worksheet_write_string(sheet, row, column, calendar::day_key(date).c_str(), nullptr);
  }
  // Month and day convert only to unsigned, hence the double cast. The time fields stay zero, so
  // the cell holds a whole day.
  lxw_datetime value{static_cast<int>(ymd.year()),
                     static_cast<int>(static_cast<unsigned>(ymd.month())),
                     static_cast<int>(static_cast<unsigned>(ymd.day())),
                     0,
                     0,
                     0.0};
  return worksheet_write_datetime(sheet, row, column, &value, format);
}

// A figure as shown, so that a column's sum in the spreadsheet is the
// summary's total; one that is not a number leaves its cell empty.
lxw_error write_figure(lxw_worksheet* sheet, lxw_row_t row, lxw_col_t column, ShownFigure figure,
                       lxw_format* format) {
  // A missing figure counts as success, so the caller goes on to the row's other cells.
  return figure ? worksheet_write_number(sheet, row, column, hundredths_value(*figure), format)
                : LXW_NO_ERROR;
}

// Row 0 takes the headers and bucket i goes to row i + 1; add_chart() builds its ranges on that
// layout. There is no total row. The first error is the one returned.
lxw_error write_table(lxw_worksheet* sheet, const workdays::Summary& summary, lxw_format* bold,
                      lxw_format* date, lxw_format* figure) {
  std::vector<Label> headers = {Label::period_header, Label::start_header, Label::end_header,
                                Label::days_header, Label::hours_header};
  // An index in this list is the column its header is written to, so the order must follow the
  // column constants: ten headers with a target, in columns 0 to 9, and seven without.
  if (summary.weekly_target) {
    headers.insert(headers.end(),
                   {Label::target_header, Label::difference_header, Label::balance_header});
  }
  headers.insert(headers.end(), {Label::days_off_header, Label::absent_days_header});
  // The first column after the figures: 7 + 1 = 8 with a target, 4 + 1 = 5 without.
  const lxw_col_t days_off = last_figure(summary) + 1;
  for (std::size_t column = 0; column < headers.size(); ++column) {
    const std::string header(k_file_labels.text(headers[column]));
    if (lxw_error error = worksheet_write_string(sheet, 0, static_cast<lxw_col_t>(column),
                                                 header.c_str(), bold)) {
      return error;
    }
  }
  lxw_row_t row = 1;
  const ShownFigures shown = shown_figures(summary);
  for (std::size_t i = 0; i < summary.buckets.size(); ++i) {
    const workdays::Bucket& bucket = summary.buckets[i];
    const ShownBucket& figures = shown.buckets[i];
    lxw_error error = worksheet_write_string(sheet, row, k_period, bucket.label.c_str(), nullptr);
    // Keeps the first error of the row. The write passed as the argument has already run by then,
    // so a failed cell does not stop the later ones; the check after the row does.
    const auto next = [&error](lxw_error result) {
      if (error == LXW_NO_ERROR) {
        error = result;
      }
    };
    next(write_date(sheet, row, k_start, bucket.start, date));
    next(write_date(sheet, row, k_end, bucket.end, date));
    next(worksheet_write_number(sheet, row, k_days, static_cast<double>(bucket.days), nullptr));
    next(write_figure(sheet, row, k_hours, figures.hours, figure));
    if (summary.weekly_target) {
      next(write_figure(sheet, row, k_target, figures.target, figure));
      next(write_figure(sheet, row, k_difference, figures.difference, figure));
      next(write_figure(sheet, row, k_balance, figures.balance, figure));
    }
    next(worksheet_write_number(sheet, row, days_off, static_cast<double>(bucket.days_off),
                                nullptr));
    next(worksheet_write_number(sheet, row, days_off + 1,
                                static_cast<double>(bucket.absent_days), nullptr));
    if (error != LXW_NO_ERROR) {
      return error;
    }
    ++row;
  }
  worksheet_set_column(sheet, k_period, k_period, 10, nullptr);
  worksheet_set_column(sheet, k_start, k_end, 11, nullptr);
  // Without a target this range, 4 to 7, already takes in the day counts at 5 and 6; the next call
  // sets them to the same width.
  worksheet_set_column(sheet, k_hours, k_balance, 11, nullptr);
  worksheet_set_column(sheet, days_off, days_off + 1, 11, nullptr);
  return LXW_NO_ERROR;
}

// The chart's series read the sheet's cells: the labels as categories, the
// hours (and the targets) as values, each named by its header cell.
lxw_error add_chart(lxw_workbook* workbook, lxw_worksheet* sheet, const std::string& name,
                    const workdays::Summary& summary) {
  lxw_chart* chart = workbook_add_chart(workbook, LXW_CHART_COLUMN);
  if (chart == nullptr) {
    return LXW_ERROR_MEMORY_MALLOC_FAILED;
  }
  // Data starts in row 1, so the last row equals the bucket count: 12 buckets fill rows 1 to 12.
  // With none the range would run backwards from 1 to 0, which is why summary_workbook() skips the
  // chart then.
  const auto last_row = static_cast<lxw_row_t>(summary.buckets.size());
  const auto series_of = [&](lxw_col_t column) {
    lxw_chart_series* series = chart_add_series(chart, nullptr, nullptr);
    if (series != nullptr) {
      chart_series_set_categories(series, name.c_str(), 1, k_period, last_row, k_period);
      chart_series_set_values(series, name.c_str(), 1, column, last_row, column);
      chart_series_set_name_range(series, name.c_str(), 0, column);
    }
    return series;
  };
  if (series_of(k_hours) == nullptr) {
    return LXW_ERROR_MEMORY_MALLOC_FAILED;
  }
  if (summary.weekly_target) {
    // Drawn over the hours' column, hollow, so the column shows through.
    lxw_chart_series* target_series = series_of(k_target);
    if (target_series == nullptr) {
      return LXW_ERROR_MEMORY_MALLOC_FAILED;
    }
    lxw_chart_fill none{};
    none.none = LXW_TRUE;
    chart_series_set_fill(target_series, &none);
    lxw_chart_line outline{};
    outline.color = k_target_color;
    outline.width = 1.5F;
    chart_series_set_line(target_series, &outline);
    // Full overlap puts both columns of a bucket in the same place instead of side by side; the
    // legend then tells the two apart.
    chart_set_series_overlap(chart, 100);
    chart_legend_set_position(chart, LXW_CHART_LEGEND_BOTTOM);
  } else {
    // A single series needs no legend: the axis title below already says hours.
    chart_legend_set_position(chart, LXW_CHART_LEGEND_NONE);
  }
  chart_title_set_name(chart, name.c_str());
  const std::string hours(k_file_labels.text(Label::hours_header));
  chart_axis_set_name(chart->y_axis, hours.c_str());
  // With a target this is 7 + 2 + 1 + 1 = 11, leaving column 10 blank; without one it is 4 + 2 + 1
  // + 1 = 8, leaving column 7 blank.
  const lxw_col_t after = last_figure(summary) + k_day_counts + 1 + k_chart_gap;
  return worksheet_insert_chart(sheet, 1, after, chart);
}

}  // namespace

// Nothing is written here: the work happens when the returned function is called, and it reads the
// summary by reference, so the summary must still exist then.
FillWorkbook summary_workbook(const workdays::Summary& summary) {
  return [&summary](lxw_workbook* workbook, std::string_view shown_name) -> files::WriteResult {
    // One string names the sheet, the chart's title and the sheet in the series' ranges. The
    // ranges find their cells by this name, so the sheet and the chart must be given the same one.
    const std::string name(k_file_labels.summary_title(summary.grouping));
    lxw_worksheet* sheet = workbook_add_worksheet(workbook, name.c_str());
    lxw_format* bold = workbook_add_format(workbook);
    lxw_format* date = workbook_add_format(workbook);
    lxw_format* figure = workbook_add_format(workbook);
    if (sheet == nullptr || bold == nullptr || date == nullptr || figure == nullptr) {
      return files::WriteResult::failed(
          describe_workbook_error(LXW_ERROR_MEMORY_MALLOC_FAILED, shown_name));
    }
    format_set_bold(bold);
    format_set_num_format(date, "yyyy-mm-dd");
    format_set_num_format(figure, "0.00");
    lxw_error error = write_table(sheet, summary, bold, date, figure);
    if (error == LXW_NO_ERROR && !summary.buckets.empty()) {
      error = add_chart(workbook, sheet, name, summary);
    }
    return error == LXW_NO_ERROR
               ? files::WriteResult::written()
               : files::WriteResult::failed(describe_workbook_error(error, shown_name));
  };
}

}  // namespace plivex::report

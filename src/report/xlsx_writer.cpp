// SPDX-License-Identifier: MIT
#include "report/xlsx_writer.hpp"

#include <cmath>

#include <xlsxwriter.h>

#include "calendar/day_key.hpp"
#include "report/description.hpp"
#include "report/labels.hpp"

namespace plivex::report {
namespace {

// Why a description cannot be stored in a workbook: the first control
// character a cell cannot hold; std::nullopt when every one can be.
std::optional<std::string> find_unstorable_character(const workdays::WorkDays& days) {
  for (const auto& [date, day] : days) {
    for (unsigned char c : description_text(day.text)) {
      if (c < 0x20 && c != '\t' && c != '\n' && c != '\r') {
        return k_file_labels.line(Label::control_character, static_cast<unsigned>(c),
                             calendar::day_key(date));
      }
    }
  }
  return std::nullopt;
}

lxw_error fill_workbook(lxw_workbook* workbook, const workdays::WorkDays& days) {
  const std::string sheet_name(k_file_labels.text(Label::days_sheet));
  lxw_worksheet* sheet = workbook_add_worksheet(workbook, sheet_name.c_str());
  lxw_format* bold = workbook_add_format(workbook);
  if (sheet == nullptr || bold == nullptr) {
    return LXW_ERROR_MEMORY_MALLOC_FAILED;
  }
  format_set_bold(bold);
  lxw_col_t column = 0;
  for (const Label header : {Label::date_header, Label::hours_header, Label::details_header}) {
    const std::string text(k_file_labels.text(header));
    if (lxw_error error = worksheet_write_string(sheet, 0, column++, text.c_str(), bold)) {
      return error;
    }
  }
  lxw_row_t row = 1;
  for (const auto& [date, day] : days.oldest_first()) {
    // A text cell even for text starting with "=": it never becomes a formula.
    std::string details = description_text(day.text);
    lxw_error error =
        worksheet_write_string(sheet, row, 0, calendar::day_key(date).c_str(), nullptr);
    // A spreadsheet has no infinite or NaN number (the file would not open),
    // so such hours leave the cell empty, as the JSON export writes null.
    if (error == LXW_NO_ERROR && std::isfinite(day.hours)) {
      error = worksheet_write_number(sheet, row, 1, day.hours, nullptr);
    }
    if (error == LXW_NO_ERROR) {
      error = worksheet_write_string(sheet, row, 2, details.c_str(), nullptr);
    }
    if (error != LXW_NO_ERROR) {
      return error;
    }
    ++row;
  }
  return LXW_NO_ERROR;
}

}  // namespace

FillWorkbook days_workbook(const workdays::WorkDays& days) {
  return [&days](lxw_workbook* workbook, std::string_view shown_name) -> files::WriteResult {
    if (auto unstorable = find_unstorable_character(days)) {
      return files::WriteResult::failed(std::move(*unstorable));
    }
    if (lxw_error error = fill_workbook(workbook, days)) {
      return files::WriteResult::failed(describe_workbook_error(error, shown_name));
    }
    return files::WriteResult::written();
  };
}

files::WriteResult write_xlsx(const std::string& path, const workdays::WorkDays& days) {
  return write_workbook(path, days_workbook(days));
}

files::WriteResult write_xlsx(int fd, std::string_view shown_name, const workdays::WorkDays& days) {
  return write_workbook(fd, shown_name, days_workbook(days));
}

}  // namespace plivex::report

// SPDX-License-Identifier: MIT
#include "report/xlsx_writer.hpp"

#include <cmath>
#include <cstdio>

#include <fcntl.h>
#include <unistd.h>

#include <fmt/format.h>
#include <xlsxwriter.h>

#include "calendar/day_key.hpp"
#include "report/description.hpp"

namespace plivex::report {
namespace {

constexpr const char* k_sheet_name = "Worked Hours";

// libxlsxwriter reports its errors on stderr as well as in its return codes;
// the codes are shown to the user, so the chatter is kept off the terminal.
class QuietStderr {
 public:
  QuietStderr() {
    std::fflush(stderr);
    m_saved = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
    int null_fd = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (m_saved >= 0 && null_fd >= 0) {
      ::dup2(null_fd, STDERR_FILENO);
    }
    if (null_fd >= 0) {
      ::close(null_fd);
    }
  }
  ~QuietStderr() {
    std::fflush(stderr);
    if (m_saved >= 0) {
      ::dup2(m_saved, STDERR_FILENO);
      ::close(m_saved);
    }
  }
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

 private:
  int m_saved = -1;
};

// "<libxlsxwriter's description>: '<path>'", without its closing full stop.
std::string describe_lxw_error(lxw_error error, std::string_view path) {
  std::string description = lxw_strerror(error);
  if (!description.empty() && description.back() == '.') {
    description.pop_back();
  }
  return description + ": '" + std::string(path) + "'";
}

files::WriteError find_unstorable_character(const workdays::WorkDays& days) {
  for (const auto& [date, day] : days) {
    for (unsigned char c : description_text(day.text)) {
      if (c < 0x20 && c != '\t' && c != '\n' && c != '\r') {
        return fmt::format(
            "Control character U+{:04X} in the details of {} cannot be "
            "stored in a workbook",
            static_cast<unsigned>(c), calendar::day_key(date));
      }
    }
  }
  return std::nullopt;
}

lxw_error fill_workbook(lxw_workbook* workbook, const workdays::WorkDays& days) {
  lxw_worksheet* sheet = workbook_add_worksheet(workbook, k_sheet_name);
  lxw_format* bold = workbook_add_format(workbook);
  if (sheet == nullptr || bold == nullptr) {
    return LXW_ERROR_MEMORY_MALLOC_FAILED;
  }
  format_set_bold(bold);
  lxw_col_t column = 0;
  for (const char* header : {"Date", "Hours", "Details"}) {
    if (lxw_error error = worksheet_write_string(sheet, 0, column++, header, bold)) {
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

// Builds the workbook under `file_name`; errors name `shown_name`.
files::WriteError build_workbook(const std::string& file_name, const workdays::WorkDays& days,
                                 std::string_view shown_name) {
  const QuietStderr quiet;
  lxw_workbook* workbook = workbook_new(file_name.c_str());
  if (workbook == nullptr) {
    return describe_lxw_error(LXW_ERROR_MEMORY_MALLOC_FAILED, shown_name);
  }
  if (lxw_error error = fill_workbook(workbook, days)) {
    lxw_workbook_free(workbook);
    return describe_lxw_error(error, shown_name);
  }
  if (lxw_error error = workbook_close(workbook)) {
    return describe_lxw_error(error, shown_name);
  }
  return std::nullopt;
}

}  // namespace

files::WriteError write_xlsx(const std::string& path, const workdays::WorkDays& days) {
  if (auto unstorable = find_unstorable_character(days)) {
    return unstorable;
  }
  // libxlsxwriter writes the workbook by name: into the temporary file.
  return files::replace_file_with(path, [&](int, const std::string& temp_name) {
    return build_workbook(temp_name, days, path);
  });
}

files::WriteError write_xlsx(int fd, std::string_view shown_name, const workdays::WorkDays& days) {
  if (auto unstorable = find_unstorable_character(days)) {
    return unstorable;
  }
  return files::write_to_descriptor(fd, shown_name, [&](int, const std::string& temp_name) {
    return build_workbook(temp_name, days, shown_name);
  });
}

}  // namespace plivex::report

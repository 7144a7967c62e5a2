// SPDX-License-Identifier: MIT
#include "report/xlsx_writer.hpp"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fmt/format.h>
#include <xlsxwriter.h>

#include "report/csv_writer.hpp"
#include "report/description.hpp"
#include "ui/terminal.hpp"

namespace plivex::report {
namespace {

constexpr const char* k_sheet_name = "Worked Hours";
// Keeps the temporary name within the file system's limit on name length.
constexpr std::size_t k_max_temp_stem = 200;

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

// The temporary file, removed unless it was renamed into place, and removed
// by a signal that ends the process meanwhile.
class TempFile {
 public:
  explicit TempFile(std::string path) : m_path(std::move(path)), m_cleanup(m_path) {}
  ~TempFile() {
    if (!m_renamed) {
      ::unlink(m_path.c_str());
    }
  }
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;

  const std::string& path() const { return m_path; }
  void renamed() { m_renamed = true; }

 private:
  std::string m_path;
  ui::CleanupFile m_cleanup;
  bool m_renamed = false;
};

// "<libxlsxwriter's description>: '<path>'", without its closing full stop.
std::string describe_lxw_error(lxw_error error, const std::string& path) {
  std::string description = lxw_strerror(error);
  if (!description.empty() && description.back() == '.') {
    description.pop_back();
  }
  return description + ": '" + path + "'";
}

WriteError find_unstorable_character(const workdays::WorkDays& days) {
  for (const auto& [key, day] : days) {
    for (unsigned char c : description_text(day.text)) {
      if (c < 0x20 && c != '\t' && c != '\n' && c != '\r') {
        return fmt::format(
            "Control character U+{:04X} in the details of {} cannot be "
            "stored in a workbook",
            static_cast<unsigned>(c), key);
      }
    }
  }
  return std::nullopt;
}

// The permissions the file gets: those of the file it replaces, else what a
// newly created file gets under the umask.
mode_t target_mode(const std::string& path) {
  struct stat existing {};
  if (::stat(path.c_str(), &existing) == 0) {
    return existing.st_mode & 07777;
  }
  mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

std::string temp_template(const std::string& path) {
  std::filesystem::path target(path);
  std::string stem = target.filename().string().substr(0, k_max_temp_stem);
  return (target.parent_path() / ("." + stem + ".XXXXXX.tmp")).string();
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
  for (const auto* entry : ascending_days(days)) {
    // A text cell even for text starting with "=": it never becomes a formula.
    std::string details = description_text(entry->second.text);
    lxw_error error = worksheet_write_string(sheet, row, 0, entry->first.c_str(), nullptr);
    // A spreadsheet has no infinite or NaN number (the file would not open),
    // so such hours leave the cell empty, as the JSON export writes null.
    if (error == LXW_NO_ERROR && std::isfinite(entry->second.hours)) {
      error = worksheet_write_number(sheet, row, 1, entry->second.hours, nullptr);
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

WriteError write_xlsx(const std::string& path, const workdays::WorkDays& days) {
  if (auto unstorable = find_unstorable_character(days)) {
    return unstorable;
  }
  // Writing straight into the file would fail here; renaming over it would not.
  if (::access(path.c_str(), F_OK) == 0 && ::access(path.c_str(), W_OK) != 0) {
    return describe_file_error(errno, path);
  }

  std::string name = temp_template(path);
  std::vector<char> buffer(name.begin(), name.end());
  buffer.push_back('\0');
  int fd = ::mkstemps(buffer.data(), 4);
  if (fd < 0) {
    return describe_file_error(errno, path);
  }
  TempFile temp(buffer.data());
  ::close(fd);

  {
    QuietStderr quiet;
    lxw_workbook* workbook = workbook_new(temp.path().c_str());
    if (workbook == nullptr) {
      return describe_lxw_error(LXW_ERROR_MEMORY_MALLOC_FAILED, path);
    }
    if (lxw_error error = fill_workbook(workbook, days)) {
      lxw_workbook_free(workbook);
      return describe_lxw_error(error, path);
    }
    if (lxw_error error = workbook_close(workbook)) {
      return describe_lxw_error(error, path);
    }
  }

  if (::chmod(temp.path().c_str(), target_mode(path)) != 0 ||
      ::rename(temp.path().c_str(), path.c_str()) != 0) {
    return describe_file_error(errno, path);
  }
  temp.renamed();
  return std::nullopt;
}

}  // namespace plivex::report

// SPDX-License-Identifier: MIT
#include "report/workbook_file.hpp"

#include <cstdio>

#include <fcntl.h>
#include <unistd.h>

#include <xlsxwriter.h>

namespace plivex::report {
namespace {

// libxlsxwriter reports its errors on stderr as well as in its return codes;
// the codes are shown to the user, so the chatter is kept off the terminal.
class QuietStderr {
 public:
  QuietStderr() {
    // Text already buffered goes out to the real stderr before the switch.
    std::fflush(stderr);
    // The copy gets a number of 3 or above, so it never takes a standard stream's place, and it
    // closes on exec.
    m_saved = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
    int null_fd = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    // Without a saved copy stderr could not be brought back, so it is then left as it is.
    if (m_saved >= 0 && null_fd >= 0) {
      ::dup2(null_fd, STDERR_FILENO);
    }
    if (null_fd >= 0) {
      ::close(null_fd);
    }
  }
  ~QuietStderr() {
    // Flushes before the restore, so that messages still buffered go to /dev/null with the rest.
    std::fflush(stderr);
    if (m_saved >= 0) {
      ::dup2(m_saved, STDERR_FILENO);
      ::close(m_saved);
    }
  }
  // A copy would restore and close the same saved descriptor twice.
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

 private:
  int m_saved = -1;
};

}  // namespace

files::WriteResult make_workbook(const std::string& file_name, const FillWorkbook& fill,
                                 std::string_view shown_name) {
  // Stays in place until the function returns, so it covers both the filling and workbook_close(),
  // where the file is written.
  const QuietStderr quiet;
  lxw_workbook* workbook = workbook_new(file_name.c_str());
  if (workbook == nullptr) {
    return files::WriteResult::failed(
        describe_workbook_error(LXW_ERROR_MEMORY_MALLOC_FAILED, shown_name));
  }
  if (files::WriteResult filled = fill(workbook, shown_name); !filled.ok()) {
    // workbook_close() frees the workbook whether it succeeds or not; this path does not reach it,
    // so the workbook is freed here, unwritten.
    lxw_workbook_free(workbook);
    return filled;
  }
  if (lxw_error error = workbook_close(workbook)) {
    return files::WriteResult::failed(describe_workbook_error(error, shown_name));
  }
  return files::WriteResult::written();
}

std::string describe_workbook_error(int error, std::string_view shown_name) {
  std::string description = lxw_strerror(static_cast<lxw_error>(error));
  if (!description.empty() && description.back() == '.') {
    description.pop_back();
  }
  return description + ": '" + std::string(shown_name) + "'";
}

files::WriteResult write_workbook(const std::string& path, const FillWorkbook& fill) {
  // libxlsxwriter writes the workbook by name: into the temporary file.
  return files::replace_file_with(path, [&](int, const std::string& temp_name) {
    return make_workbook(temp_name, fill, path);
  });
}

files::WriteResult write_workbook(int fd, std::string_view shown_name, const FillWorkbook& fill) {
  return files::write_to_descriptor(fd, shown_name, [&](int, const std::string& temp_name) {
    return make_workbook(temp_name, fill, shown_name);
  });
}

}  // namespace plivex::report

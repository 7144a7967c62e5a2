// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "files/atomic_file.hpp"

struct lxw_workbook;

namespace plivex::report {

// Fills a new workbook with sheets, or says why it cannot (see
// describe_workbook_error for libxlsxwriter's own failures); the workbook
// is written out only when it was filled. Errors name `shown_name`.
using FillWorkbook =
    std::function<files::WriteResult(lxw_workbook* workbook, std::string_view shown_name)>;

// libxlsxwriter's description of its error code (an lxw_error), without its
// closing full stop, then the name in quotes: "Error creating output xlsx
// file. Usually a permissions error: 'out.xlsx'".
std::string describe_workbook_error(int error, std::string_view shown_name);

// Builds the workbook that `fill` makes under `file_name`, which it creates
// or empties; errors name `shown_name`.
files::WriteResult make_workbook(const std::string& file_name, const FillWorkbook& fill,
                                 std::string_view shown_name);

// Builds the workbook that `fill` makes and replaces any file at `path` with
// it in one step (files::replace_file_with): a failure leaves no file and an
// existing one unchanged.
files::WriteResult write_workbook(const std::string& path, const FillWorkbook& fill);

// The same workbook written to the open descriptor `fd` (standard output),
// all of it or nothing; errors name `shown_name`.
files::WriteResult write_workbook(int fd, std::string_view shown_name, const FillWorkbook& fill);

}  // namespace plivex::report

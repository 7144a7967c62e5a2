// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

#include "tables/table_rows.hpp"

namespace plivex::files {

// Every text the files say in their own words, by id: why a file cannot be
// written. The one place a translation of them would replace; the system's
// description of an error and the paths are filled in.
enum class FilesWord {
  // The system's description of an error, then the path in quotes.
  file_error,
  not_regular,
  replaced_while_written,
  nobody_reads_fifo,
  // A file planted by another user where everyone may write.
  refused_special,
  fifo,
  device,
  refused_link,
};

// The text of `id`, "{}" marking what is filled in.
std::string_view files_text(FilesWord id);

// The text of `id` with `args` filled in.
template <typename... Args>
std::string files_words(FilesWord id, const Args&... args) {
  return tables::fill(files_text(id), args...);
}

}  // namespace plivex::files

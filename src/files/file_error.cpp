// SPDX-License-Identifier: MIT
#include "files/file_error.hpp"

#include <cstring>

#include "files/files_words.hpp"

namespace plivex::files {

// Words an errno value through strerror and the shared text table, description first, path second.
std::string describe_file_error(int error_number, std::string_view path) {
  return files_words(FilesWord::file_error, std::strerror(error_number), path);
}

}  // namespace plivex::files

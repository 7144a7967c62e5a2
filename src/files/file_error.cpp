// SPDX-License-Identifier: MIT
#include "files/file_error.hpp"

#include <cstring>

namespace plivex::files {

std::string describe_file_error(int error_number, std::string_view path) {
  std::string out = std::strerror(error_number);
  out += ": '";
  out += path;
  out += "'";
  return out;
}

}  // namespace plivex::files

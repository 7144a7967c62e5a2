// SPDX-License-Identifier: MIT
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

#include "support/temp_dir.hpp"

namespace plivex::report::testing {

// Debian's Python, which sees python3-openpyxl.
inline constexpr const char* k_python = "/usr/bin/python3";

// Whether openpyxl is there to open workbooks with.
inline bool have_openpyxl() {
  const std::string command = std::string(k_python) + " -c 'import openpyxl' >/dev/null 2>&1";
  return std::system(command.c_str()) == 0;
}

// What the Python `script` prints when run on the file at `path`
// (sys.argv[1]); the script is written into `dir`.
inline std::string run_python_on(const plivex::testing::TempDir& dir, const std::string& script,
                                 const std::string& path) {
  // Not a standard module's name, which the script would stand in for.
  const auto script_path = dir / "read_workbook.py";
  plivex::testing::write_file(script_path, script);
  const std::string command =
      std::string(k_python) + " '" + script_path.string() + "' '" + path + "'";
  std::string out;
  if (FILE* pipe = ::popen(command.c_str(), "r")) {
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) {
      out += buffer;
    }
    ::pclose(pipe);
  }
  return out;
}

}  // namespace plivex::report::testing

// SPDX-License-Identifier: MIT
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

#include "support/temp_dir.hpp"

namespace plivex::testing {

// Debian's Python, which sees the apt-installed modules (python3-openpyxl,
// python3-icalendar) that the one first on PATH may not.
inline constexpr const char* k_debian_python = "/usr/bin/python3";

// Whether Debian's Python can import `module`.
inline bool have_python_module(const std::string& module) {
  const std::string command =
      std::string(k_debian_python) + " -c 'import " + module + "' >/dev/null 2>&1";
  return std::system(command.c_str()) == 0;
}

// What the Python `script` prints when run on the file at `path`
// (sys.argv[1]); the script is written into `dir`.
inline std::string run_python_on(const TempDir& dir, const std::string& script,
                                 const std::string& path) {
  // Not a standard module's name, which the script would stand in for.
  const auto script_path = dir / "read_written_file.py";
  write_file(script_path, script);
  const std::string command =
      std::string(k_debian_python) + " '" + script_path.string() + "' '" + path + "'";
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

}  // namespace plivex::testing

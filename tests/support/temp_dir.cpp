// SPDX-License-Identifier: MIT
#include "support/temp_dir.hpp"

#include <algorithm>

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace plivex::testing {

// Gives tests a directory of their own, whole-file reads and writes in binary mode, and an
// environment variable that is put back afterwards. Constructors make the change and destructors
// undo it, so the lifetime of the object bounds its effect.
TempDir::TempDir() {
  std::string templ = (std::filesystem::temp_directory_path() / "plivex-test-XXXXXX").string();
  std::vector<char> buffer(templ.begin(), templ.end());
  buffer.push_back('\0');
  if (mkdtemp(buffer.data()) == nullptr) {
    throw std::runtime_error("mkdtemp failed");
  }
  m_path = buffer.data();
}

TempDir::~TempDir() {
  std::error_code ignored;
  // The owner's rights come back first, since remove_all could not empty a directory that a test
  // had locked. Errors go to `ignored`, which keeps the destructor from throwing.
  std::filesystem::permissions(m_path, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, ignored);
  std::filesystem::remove_all(m_path, ignored);
}

std::string read_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

std::vector<std::string> file_names(const std::filesystem::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    names.push_back(entry.path().filename().string());
  }
  // directory_iterator gives no fixed order.
  std::sort(names.begin(), names.end());
  return names;
}

void write_file(const std::filesystem::path& path, const std::string& content) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << content;
}

ScopedEnv::ScopedEnv(std::string name, const char* value) : m_name(std::move(name)) {
  if (const char* old = std::getenv(m_name.c_str())) {
    m_had_value = true;
    // Copied, because the setenv below may invalidate the pointer getenv returned.
    m_old_value = old;
  }
  if (value != nullptr) {
    setenv(m_name.c_str(), value, 1);
  } else {
    unsetenv(m_name.c_str());
  }
  // Makes the C library reread TZ, in case that is the variable changed.
  tzset();
}

ScopedEnv::~ScopedEnv() {
  if (m_had_value) {
    setenv(m_name.c_str(), m_old_value.c_str(), 1);
  } else {
    unsetenv(m_name.c_str());
  }
  tzset();
}

}  // namespace plivex::testing

// SPDX-License-Identifier: MIT
#include "config/config_file.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string_view>
#include <system_error>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "config/themes.hpp"
#include "ui/terminal.hpp"

namespace plivex::config {
namespace {

void append_value(std::string& out, const nlohmann::ordered_json& value) {
  if (value.is_object()) {
    out += '{';
    bool first = true;
    for (const auto& [name, member] : value.items()) {
      if (!first) {
        out += ", ";
      }
      first = false;
      out += nlohmann::ordered_json(name).dump(-1, ' ', true);
      out += ": ";
      append_value(out, member);
    }
    out += '}';
  } else if (value.is_array()) {
    out += '[';
    bool first = true;
    for (const auto& element : value) {
      if (!first) {
        out += ", ";
      }
      first = false;
      append_value(out, element);
    }
    out += ']';
  } else {
    // ensure_ascii writes non-ASCII as \uXXXX, astral characters as surrogate pairs.
    out += value.dump(-1, ' ', true, nlohmann::ordered_json::error_handler_t::replace);
  }
}

std::string describe_errno(int error, const std::filesystem::path& path) {
  return std::string(std::strerror(error)) + ": '" + path.string() + "'";
}

}  // namespace

nlohmann::ordered_json default_config() {
  return nlohmann::ordered_json{{"theme", RETRO_THEME}};
}

nlohmann::ordered_json load_config(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    return default_config();
  }
  std::ostringstream content;
  content << in.rdbuf();
  auto config = nlohmann::ordered_json::parse(content.str(), nullptr, /*allow_exceptions=*/false);
  if (!config.is_object()) {
    return default_config();
  }
  return config;
}

std::string config_text(const nlohmann::ordered_json& config) {
  std::string out;
  append_value(out, config);
  return out;
}

std::optional<std::string> save_config(const nlohmann::ordered_json& config,
                                       const std::filesystem::path& path) {
  const std::string text = config_text(config);
  // Written beside the target and renamed over it, so a crash or a full disk
  // never leaves half a configuration behind.
  std::filesystem::path temp_template = path;
  temp_template += ".XXXXXX";
  std::string temp_name = temp_template.string();
  std::vector<char> buffer(temp_name.begin(), temp_name.end());
  buffer.push_back('\0');
  const int fd = mkstemp(buffer.data());
  if (fd < 0) {
    return describe_errno(errno, path);
  }
  temp_name = buffer.data();
  ui::CleanupFile cleanup(temp_name);
  fchmod(fd, 0644 & ~[] {
    const mode_t mask = umask(0);
    umask(mask);
    return mask;
  }());

  std::string_view rest = text;
  while (!rest.empty()) {
    const ssize_t written = ::write(fd, rest.data(), rest.size());
    if (written < 0) {
      if (errno == EINTR) {
        continue;
      }
      const int error = errno;
      ::close(fd);
      ::unlink(temp_name.c_str());
      return describe_errno(error, path);
    }
    rest.remove_prefix(static_cast<std::size_t>(written));
  }
  if (::close(fd) != 0 || std::rename(temp_name.c_str(), path.c_str()) != 0) {
    const int error = errno;
    ::unlink(temp_name.c_str());
    return describe_errno(error, path);
  }
  return std::nullopt;
}

}  // namespace plivex::config

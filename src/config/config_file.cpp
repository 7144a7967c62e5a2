// SPDX-License-Identifier: MIT
#include "config/config_file.hpp"

#include <sys/stat.h>

#include <nlohmann/json.hpp>

#include "config/themes.hpp"
#include "files/atomic_file.hpp"
#include "files/whole_file.hpp"

namespace plivex::config {
namespace {

// Written by hand: nlohmann's dump() has no ", " and ": " separators.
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

}  // namespace

nlohmann::ordered_json default_config() { return nlohmann::ordered_json{{"theme", RETRO_THEME}}; }

nlohmann::ordered_json load_config(const std::filesystem::path& path) {
  // Only a regular file of a sensible size: a device or a FIFO in its place
  // reads as an invalid file.
  const files::WholeFile file = files::read_whole_file(path, [](const struct stat& status) {
    const bool readable =
        S_ISREG(status.st_mode) && static_cast<std::size_t>(status.st_size) <= k_max_config_bytes;
    return readable ? std::nullopt : std::optional<std::string>("not a small regular file");
  });
  if (file.refusal) {
    return default_config();
  }
  // The parser copes with any depth, but writing the value back would not.
  bool too_deep = false;
  auto config = nlohmann::ordered_json::parse(
      file.content,
      [&too_deep](int depth, nlohmann::ordered_json::parse_event_t event, nlohmann::ordered_json&) {
        using Event = nlohmann::ordered_json::parse_event_t;
        if ((event == Event::object_start || event == Event::array_start) &&
            static_cast<std::size_t>(depth) >= k_max_config_depth) {
          too_deep = true;
          return false;
        }
        return !too_deep;
      },
      /*allow_exceptions=*/false);
  if (too_deep || !config.is_object()) {
    return default_config();
  }
  return config;
}

std::string config_text(const nlohmann::ordered_json& config) {
  std::string out;
  append_value(out, config);
  return out;
}

files::WriteResult save_config(const nlohmann::ordered_json& config,
                               const std::filesystem::path& path) {
  // A FIFO or a device in its place is left alone: opening one to write
  // could wait for ever, and it holds no configuration to replace.
  return files::replace_file(path.string(), config_text(config), files::NonRegular::refuse);
}

}  // namespace plivex::config

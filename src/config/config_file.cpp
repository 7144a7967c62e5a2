// SPDX-License-Identifier: MIT
#include "config/config_file.hpp"

#include <sys/stat.h>

#include <nlohmann/json.hpp>

#include "config/config_words.hpp"
#include "config/oversized_numbers.hpp"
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
  } else if (value.is_binary()) {
    // A number too large for a double, kept as the file wrote it.
    const auto& digits = value.get_binary();
    out.append(digits.begin(), digits.end());
  } else {
    // ensure_ascii writes non-ASCII as \uXXXX, astral characters as surrogate pairs.
    out += value.dump(-1, ' ', true, nlohmann::ordered_json::error_handler_t::replace);
  }
}

}  // namespace

nlohmann::ordered_json default_config() { return nlohmann::ordered_json{{"theme", RETRO_THEME}}; }

std::optional<nlohmann::ordered_json> read_config_file(const std::filesystem::path& path) {
  // Only a regular file of a sensible size: a device or a FIFO in its place
  // reads as an invalid file.
  const files::WholeFile file = files::read_whole_file(path, [](const struct stat& status) {
    const bool readable =
        S_ISREG(status.st_mode) && static_cast<std::size_t>(status.st_size) <= k_max_config_bytes;
    return readable ? std::nullopt
                    : std::optional<std::string>(config_text(ConfigWord::not_a_small_regular_file));
  });
  if (file.refusal) {
    return std::nullopt;
  }
  return parse_config_text(file.content);
}

std::optional<nlohmann::ordered_json> parse_config_text(std::string_view text) {
  // The parser refuses a whole document for one number beyond a double's
  // range: such numbers are read as 0 and then held as their own digits.
  OversizedNumbers oversized = set_oversized_numbers_aside(text);
  std::size_t numbers_seen = 0;
  // The parser copes with any depth, but writing the value back would not.
  bool too_deep = false;
  auto config = nlohmann::ordered_json::parse(
      oversized.text,
      [&](int depth, nlohmann::ordered_json::parse_event_t event, nlohmann::ordered_json& parsed) {
        using Event = nlohmann::ordered_json::parse_event_t;
        if ((event == Event::object_start || event == Event::array_start) &&
            static_cast<std::size_t>(depth) >= k_max_config_depth) {
          too_deep = true;
          return false;
        }
        if (event == Event::value && parsed.is_number()) {
          put_back_oversized(oversized, numbers_seen++, parsed);
        }
        return !too_deep;
      },
      /*allow_exceptions=*/false);
  if (too_deep || !config.is_object()) {
    return std::nullopt;
  }
  return config;
}

nlohmann::ordered_json load_config(const std::filesystem::path& path) {
  return read_config_file(path).value_or(default_config());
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

// SPDX-License-Identifier: MIT
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include <nlohmann/json.hpp>

#include "config/config_file.hpp"
#include "config/setting_keys.hpp"
#include "fuzz_targets.hpp"

namespace plivex::fuzz {
namespace {

// One scratch directory for the whole run, removed at exit; its file is
// rewritten for every input.
class ScratchDir {
 public:
  ScratchDir() {
    std::string name = (std::filesystem::temp_directory_path() / "plivex-fuzz-XXXXXX").string();
    // mkdtemp replaces the X's in place, so it needs a writable string, and name holds the real
    // path only after the call.
    if (mkdtemp(name.data()) == nullptr) {
      std::abort();
    }
    m_path = name;
  }
  ~ScratchDir() {
    std::error_code ignored;
    // The error_code overload reports a failed removal instead of throwing, which in a destructor
    // would end the process.
    std::filesystem::remove_all(m_path, ignored);
  }
  // A copy would remove the directory while the other object still used it.
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  const std::filesystem::path& path() const { return m_path; }

 private:
  std::filesystem::path m_path;
};

std::filesystem::path scratch_config_path() {
  // Made on the first call and kept until normal exit, so every input shares one directory.
  static const ScratchDir dir;
  return dir.path() / "config.json";
}

void write_bytes(const std::filesystem::path& path, std::string_view bytes) {
  // Truncation keeps the tail of a longer earlier input out of this one, and binary mode keeps the
  // bytes as they are. The stream closes on return, so the file is complete before load_config
  // opens it.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void require_round_trip(const nlohmann::ordered_json& config, const std::filesystem::path& path) {
  const std::string text = config::config_text(config);
  for (const char c : text) {
    // Where char is signed, bytes from 0x80 up are negative and would pass the comparison without
    // the cast.
    require(static_cast<unsigned char>(c) < 0x80, "the configuration is written as ASCII");
  }
  require(text.find('\n') == std::string::npos, "the configuration is written on one line");
  require(config::save_config(config, path).ok(), "the configuration can be saved");
  // Saving overwrites the file the input came from, which is fine because config is already in
  // memory.
  require(config::load_config(path) == config, "a saved configuration loads back the same");
}

}  // namespace

void fuzz_load_config(const std::uint8_t* data, std::size_t size) {
  const auto path = scratch_config_path();
  write_bytes(path, std::string_view(reinterpret_cast<const char*>(data), size));
  nlohmann::ordered_json config = config::load_config(path);
  // Input that is not JSON, or is JSON of another type, must still load as an object; setting the
  // theme below relies on it.
  require(config.is_object(), "the loaded configuration is an object");
  require_round_trip(config, path);

  // Every member that is a setting is taken or ignored with a reason.
  const config::SettingsFile files[] = {{path, &config}};
  const config::Config settings = config::read_settings(
      files, {calendar::Date{std::chrono::year{2026} / 3 / 4}, nullptr});
  for (const config::IgnoredSetting& ignored : settings.ignored) {
    require(config.contains(ignored.key) && !ignored.reason.empty(),
            "an ignored setting names its key and why");
  }

  // What a theme switch does to it.
  config["theme"] = "normal";
  require_round_trip(config, path);
}

}  // namespace plivex::fuzz

// SPDX-License-Identifier: MIT
#include "app/dotenv.hpp"
#include "fuzz_targets.hpp"

namespace plivex::fuzz {
namespace {

// Parses arbitrary text as dotenv content, writes the variables back as double-quoted lines and
// requires a second parse to give an equal result. Names go out unquoted, so is_name checks each
// one before quoted_line escapes its value.
bool is_name(std::string_view name) {
  if (name.empty()) {
    return false;
  }
  for (std::size_t i = 0; i < name.size(); ++i) {
    const char c = name[i];
    const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
    const bool other = (c >= '0' && c <= '9') || c == '.' || c == '-';
    // Digits, dots and hyphens count from the second character on, so A1 passes and 1A fails.
    if (!letter && (i == 0 || !other)) {
      return false;
    }
  }
  return true;
}

// The variable as a double-quoted .env line.
std::string quoted_line(const std::string& name, const std::string& value) {
  std::string line = name + "=\"";
  for (const char c : value) {
    if (c == '\n') {
      line += "\\n";
    } else if (c == '"' || c == '\\') {
      // Without the added backslash, a quote would close the value early.
      line += '\\';
      line += c;
    } else {
      line += c;
    }
  }
  return line + "\"";
}

}  // namespace

void fuzz_parse_dotenv(const std::uint8_t* data, std::size_t size) {
  const std::string_view content(reinterpret_cast<const char*>(data), size);
  const auto variables = app::parse_dotenv(content);
  std::string rewritten;
  for (const auto& [name, value] : variables) {
    require(is_name(name), "a variable name is a name");
    rewritten += quoted_line(name, value) + "\n";
  }
  require(app::parse_dotenv(rewritten) == variables,
          "variables written as double-quoted lines read back the same");
}

}  // namespace plivex::fuzz

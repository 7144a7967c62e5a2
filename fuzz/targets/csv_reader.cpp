// SPDX-License-Identifier: MIT
#include "csv_reader.hpp"

namespace plivex::fuzz {

// Reads one field per turn of the loop, then looks at what follows it: a comma continues the row,
// CR LF ends it, and anything else rejects the text. Empty text gives no rows.
std::optional<std::vector<std::vector<std::string>>> read_csv(std::string_view text) {
  std::vector<std::vector<std::string>> rows;
  std::vector<std::string> row;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::string field;
    if (text[pos] == '"') {
      ++pos;
      while (true) {
        if (pos >= text.size()) {
          return std::nullopt;
        }
        if (text[pos] == '"') {
          // A doubled quote stands for one quote and does not end the field.
          if (pos + 1 < text.size() && text[pos + 1] == '"') {
            field += '"';
            pos += 2;
            continue;
          }
          ++pos;
          break;
        }
        field += text[pos++];
      }
    } else {
      while (pos < text.size() && text[pos] != ',' && text[pos] != '\r' && text[pos] != '\n') {
        if (text[pos] == '"') {
          return std::nullopt;
        }
        field += text[pos++];
      }
    }
    row.push_back(std::move(field));
    if (text.substr(pos, 1) == ",") {
      ++pos;
      // A field must follow a comma; ending the loop here would silently drop the unfinished row.
      if (pos == text.size()) {
        return std::nullopt;
      }
      continue;
    }
    if (text.substr(pos, 2) != "\r\n") {
      return std::nullopt;
    }
    pos += 2;
    rows.push_back(std::move(row));
    row.clear();
  }
  return rows;
}

}  // namespace plivex::fuzz

// SPDX-License-Identifier: MIT
#include "report/json_writer.hpp"

#include <cstdint>
#include <ostream>
#include <sstream>
#include <string_view>

#include <fmt/format.h>
#include <unistr.h>
#include <nlohmann/json.hpp>

#include "calendar/day_key.hpp"
#include "report/number_format.hpp"

namespace plivex::report {
namespace {

using Json = nlohmann::ordered_json;

// Four digits are a minimum width, not a limit: a unit above 0xffff would give five and a wrong
// escape, so callers split those first.
void write_unicode_escape(std::ostream& out, ucs4_t unit) { out << fmt::format("\\u{:04x}", unit); }

}  // namespace

void write_json_string(std::ostream& out, std::string_view text) {
  out << '"';
  const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
  std::size_t at = 0;
  while (at < text.size()) {
    ucs4_t c = 0;
    // Invalid sequences decode as U+FFFD, so the file stays valid JSON.
    int length = u8_mbtouc(&c, bytes + at, text.size() - at);
    // At least one byte is consumed even for an invalid sequence, so the loop always ends.
    at += static_cast<std::size_t>(length);
    // A `continue` here moves on to the next character; only the default case reaches the general
    // rules below.
    switch (c) {
      case '"':
        out << "\\\"";
        continue;
      case '\\':
        out << "\\\\";
        continue;
      case '\b':
        out << "\\b";
        continue;
      case '\f':
        out << "\\f";
        continue;
      case '\t':
        out << "\\t";
        continue;
      case '\n':
        out << "\\n";
        continue;
      case '\r':
        out << "\\r";
        continue;
      default:
        break;
    }
    // DEL (0x7f) falls outside this range and is escaped along with the remaining control
    // characters.
    if (c >= 0x20 && c <= 0x7e) {
      out << static_cast<char>(c);
    } else if (c > 0xffff) {
      ucs4_t offset = c - 0x10000;
      write_unicode_escape(out, 0xd800 + (offset >> 10));
      write_unicode_escape(out, 0xdc00 + (offset & 0x3ff));
    } else {
      write_unicode_escape(out, c);
    }
  }
  out << '"';
}

namespace {

// Written by hand rather than with nlohmann's dump(): the file's numbers take
// the shortest round-trip form with ".0" or a signed two-digit exponent
// (format_json_number), and every non-ASCII character is escaped.
void write_indent(std::ostream& out, int level) {
  // The line break comes before the blanks, so a comma must already be written when this is
  // called; level 0 gives the break alone.
  out << '\n';
  for (int i = 0; i < level; ++i) {
    out << "    ";
  }
}

// Writes from the current position, without a line break at the end. `level` is that of the line
// the value starts on: members go one level deeper, and the closing bracket returns to it.
void write_value(std::ostream& out, const Json& value, int level) {
  switch (value.type()) {
    case Json::value_t::object: {
      // Without this early return an empty object would be spread over two lines.
      if (value.empty()) {
        out << "{}";
        return;
      }
      out << '{';
      bool first = true;
      // The ordered JSON type keeps members in insertion order, so they are written in that order.
      for (const auto& [name, member] : value.items()) {
        out << (first ? "" : ",");
        first = false;
        write_indent(out, level + 1);
        write_json_string(out, name);
        out << ": ";
        write_value(out, member, level + 1);
      }
      write_indent(out, level);
      out << '}';
      return;
    }
    case Json::value_t::array: {
      if (value.empty()) {
        out << "[]";
        return;
      }
      out << '[';
      bool first = true;
      for (const auto& element : value) {
        out << (first ? "" : ",");
        first = false;
        write_indent(out, level + 1);
        write_value(out, element, level + 1);
      }
      write_indent(out, level);
      out << ']';
      return;
    }
    case Json::value_t::string:
      // Taking a reference avoids copying the string.
      write_json_string(out, value.get_ref<const std::string&>());
      return;
    case Json::value_t::number_float:
      out << format_json_number(value.get<double>());
      return;
    default:
      // null, booleans and integers have one JSON spelling.
      out << value.dump();
      return;
  }
}

}  // namespace

void write_json(std::ostream& out, const workdays::WorkDays& days) {
  if (days.empty()) {
    out << "{}";
    return;
  }
  out << '{';
  bool first = true;
  for (const auto& [date, day] : days) {
    out << (first ? "" : ",");
    first = false;
    write_indent(out, 1);
    write_json_string(out, calendar::day_key(date));
    // A day always has both members, so its braces need no empty case.
    out << ": {";
    write_indent(out, 2);
    out << "\"hours\": " << format_json_number(day.hours) << ',';
    write_indent(out, 2);
    out << "\"text\": ";
    // The name stands at level 2, so a nested description puts its members at level 3 and its
    // closing bracket back at 2.
    write_value(out, day.text.value(), 2);
    write_indent(out, 1);
    out << '}';
  }
  write_indent(out, 0);
  out << '}';
}

files::WriteResult write_json(const std::string& path, const workdays::WorkDays& days) {
  std::ostringstream content;
  // Rendering first means the file is replaced only once the whole text exists.
  write_json(content, days);
  return files::replace_file(path, content.view());
}

}  // namespace plivex::report

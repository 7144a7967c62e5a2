// SPDX-License-Identifier: MIT
#include "ui/json_text.hpp"

#include <string>

#include <nlohmann/json.hpp>

namespace plivex::ui {

namespace {

using nlohmann::ordered_json;

// Wrapping the text in a JSON value lets dump() add the quotes and escapes; the indent of -1 keeps
// the result on one line.
std::string quoted(const std::string& text) {
  // Service data may hold invalid UTF-8; dump() would throw on it.
  return ordered_json(text).dump(-1, ' ', false, ordered_json::error_handler_t::replace);
}

// Appends one value and calls itself for members and elements, so the stack grows with the
// document's nesting. The caller has already written the indent or key before the value, and no
// line break is added after it; `depth` is the level of the line on which the value starts.
void append_value(Text& out, const ordered_json& value, int depth) {
  // At depth 1, members are indented by four blanks and the closing bracket by two.
  const std::string indent(static_cast<std::size_t>(2 * (depth + 1)), ' ');
  const std::string closing_indent(static_cast<std::size_t>(2 * depth), ' ');
  switch (value.type()) {
    case ordered_json::value_t::object: {
      // Without this case an empty object would be spread over two lines, unlike dump(2).
      if (value.empty()) {
        out.append("{}");
        return;
      }
      out.append("{\n");
      bool first = true;
      for (const auto& [key, member] : value.items()) {
        // The comma is written before each member except the first, so none trails the last.
        out.append(first ? indent : ",\n" + indent);
        first = false;
        out.append(quoted(key), {"json.key"});
        out.append(": ");
        append_value(out, member, depth + 1);
      }
      out.append("\n" + closing_indent + "}");
      return;
    }
    case ordered_json::value_t::array: {
      if (value.empty()) {
        out.append("[]");
        return;
      }
      out.append("[\n");
      bool first = true;
      for (const auto& element : value) {
        out.append(first ? indent : ",\n" + indent);
        first = false;
        append_value(out, element, depth + 1);
      }
      out.append("\n" + closing_indent + "]");
      return;
    }
    case ordered_json::value_t::string:
      out.append(quoted(value.get_ref<const std::string&>()), {"json.str"});
      return;
    case ordered_json::value_t::boolean:
      out.append(value.dump(), {"json.bool"});
      return;
    case ordered_json::value_t::null:
      out.append("null", {"json.null"});
      return;
    case ordered_json::value_t::number_integer:
    case ordered_json::value_t::number_unsigned:
    case ordered_json::value_t::number_float:
      out.append(value.dump(), {"json.number"});
      return;
    // These kinds have no style of their own and go out as dump() writes them, on one line.
    case ordered_json::value_t::binary:
    case ordered_json::value_t::discarded:
      out.append(value.dump(-1, ' ', false, ordered_json::error_handler_t::replace));
      return;
  }
}

}  // namespace

Text json_text(const nlohmann::ordered_json& document) {
  Text out;
  append_value(out, document, 0);
  return out;
}

}  // namespace plivex::ui

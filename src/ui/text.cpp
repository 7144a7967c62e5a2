// SPDX-License-Identifier: MIT
#include "ui/text.hpp"

#include <algorithm>

#include "ui/style_resolve.hpp"

namespace plivex::ui {

// Builds styled text as a list of spans, each with its characters and the styles in force there.
// Everything goes through append(), which joins neighbours of equal style. markup() reads a
// template once from left to right, gathering plain characters and flushing them as a span before
// a style change or an argument.
std::string Text::plain() const {
  std::string out;
  for (const auto& span : spans) {
    out += span.text;
  }
  return out;
}

Text& Text::append(std::string_view literal, std::vector<std::string> styles) {
  // No empty span is ever added, so flush() in markup() may run with nothing pending.
  if (literal.empty()) {
    return *this;
  }
  if (!spans.empty() && spans.back().styles == styles) {
    spans.back().text += literal;
  } else {
    spans.push_back(Span{std::string(literal), std::move(styles)});
  }
  return *this;
}

Text& Text::append(const Text& other) {
  for (const auto& span : other.spans) {
    append(span.text, span.styles);
  }
  return *this;
}

Text markup(std::string_view markup_template,
            std::initializer_list<std::string_view> literal_args) {
  Text out;
  std::vector<std::string> open;
  std::string pending;
  const auto* next_arg = literal_args.begin();
  auto flush = [&] {
    out.append(pending, open);
    pending.clear();
  };

  const auto& t = markup_template;
  for (std::size_t i = 0; i < t.size(); ++i) {
    const char c = t[i];
    if (c == '[') {
      const auto close = t.find(']', i + 1);
      const auto inner = close == std::string_view::npos
                             ? std::string_view()
                             : t.substr(i + 1, close - i - 1);
      // A nested "[" means this one is literal and the inner one may be a tag.
      if (close != std::string_view::npos && inner.find('[') == std::string_view::npos) {
        // For "[a[b]" the first "[" stays literal, since "a[b" holds another one; the scan then
        // tries "[b]".
        if (inner.starts_with('/')) {
          const auto name = inner.substr(1);
          const auto it = std::find(open.rbegin(), open.rend(), name);
          if (it != open.rend()) {
            // Pending characters belong to the styles open so far, so they go out before the list
            // changes.
            flush();
            // next(it).base() is the forward iterator to the match. Only the innermost style of
            // that name closes; those opened after it stay open.
            open.erase(std::next(it).base());
            i = close;
            continue;
          }
        } else if (is_known_style(inner)) {
          flush();
          open.emplace_back(inner);
          i = close;
          continue;
        }
      }
      pending += c;
    } else if (c == '{' && i + 1 < t.size() && t[i + 1] == '}' &&
               next_arg != literal_args.end()) {
      flush();
      // The argument goes straight to the output and is never scanned. Once the arguments run out,
      // "{}" stays literal.
      out.append(*next_arg++, open);
      ++i;
    } else {
      pending += c;
    }
  }
  flush();
  return out;
}

Text literal(std::string_view text, std::vector<std::string> styles) {
  Text out;
  out.append(text, std::move(styles));
  return out;
}

}  // namespace plivex::ui

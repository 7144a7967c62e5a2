// SPDX-License-Identifier: MIT
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace plivex::ui {

// A run of text and the style texts that apply to it, outermost first. A
// style text is a style name of the theme ("error", "table.header") or an
// inline style ("bold #33ff33"); resolving it is the renderer's job.
struct Span {
  std::string text;
  std::vector<std::string> styles;

  bool operator==(const Span&) const = default;
};

// Styled text, ready to render. Text never holds markup: tags were read when
// it was built, and literal text stays literal however it looks.
struct Text {
  std::vector<Span> spans;

  // The characters alone, without styles.
  std::string plain() const;
  // Appends literal text in the given styles (none: unstyled).
  Text& append(std::string_view literal, std::vector<std::string> styles = {});
  Text& append(const Text& other);

  bool operator==(const Text&) const = default;
};

// Reads `markup_template` as bracket-tag markup ("[error]...[/error]",
// "[bold #33ff33]...[/bold #33ff33]"). Each "{}" in the template is replaced
// by the next of `literal_args`, inserted as literal text that is never read
// as tags, in the styles open at that point. Program texts are templates;
// anything from outside (service data, file names, error texts) goes in as an
// argument. A "[" that does not open a well-formed tag stays literal.
Text markup(std::string_view markup_template,
            std::initializer_list<std::string_view> literal_args = {});

// Literal text in the given styles, never read as markup.
Text literal(std::string_view text, std::vector<std::string> styles = {});

}  // namespace plivex::ui

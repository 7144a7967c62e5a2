// SPDX-License-Identifier: MIT
#include "ui/text.hpp"

#include <gtest/gtest.h>

namespace plivex::ui {
namespace {

using Styles = std::vector<std::string>;

// Each span carries the styles open at that point, outermost first. A closing tag removes the
// style it names, wherever that stands among the open ones.
TEST(Markup, ReadsTags) {
  struct Case {
    std::string input;
    std::vector<Span> want;
  };
  const std::vector<Case> cases = {
      {"plain", {{"plain", {}}}},
      {"[error]bad[/error] rest", {{"bad", {"error"}}, {" rest", {}}}},
      {"[bold #33ff33]HI[/bold #33ff33]", {{"HI", {"bold #33ff33"}}}},
      {"[bold blue]a[highlight]b[/highlight]c[/bold blue]",
       {{"a", {"bold blue"}}, {"b", {"bold blue", "highlight"}}, {"c", {"bold blue"}}}},
      {"[table.header]H[/table.header]", {{"H", {"table.header"}}}},
      {"[dim]one\ntwo[/dim]", {{"one\ntwo", {"dim"}}}},
      // Closing an outer tag first keeps the inner one open.
      {"[red][bold]a[/red]b[/bold]", {{"a", {"red", "bold"}}, {"b", {"bold"}}}},
      // An unclosed tag lasts to the end.
      {"[success]done", {{"done", {"success"}}}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(markup(c.input).spans, c.want) << c.input;
  }
}

// Text that is not a valid tag must come through unchanged and as one unstyled span, so ordinary
// messages with brackets need no escaping.
TEST(Markup, LeavesMalformedTagsLiteral) {
  const std::vector<std::string> inputs = {
      "Press [Enter] to go",  // not a style
      "[/x] closes nothing",  // stray closing tag
      "a [ b",                // no "]"
      "[]",                   // empty tag
      "[nosuchstyle]x[/nosuchstyle]",
      "[red",
      "[/]",
      "[ red]",
  };
  for (const auto& input : inputs) {
    EXPECT_EQ(markup(input).spans, (std::vector<Span>{{input, {}}})) << input;
  }
  // The outer "[" is literal; the inner one opens a tag.
  EXPECT_EQ(markup("[[error]x[/error]").spans,
            (std::vector<Span>{{"[", {}}, {"x", {"error"}}}));
}

// Arguments are not read for tags: the "[/error]" passed in neither closes the style nor
// disappears. An argument takes the styles open at its placeholder.
TEST(Markup, InsertsArgumentsLiterally) {
  EXPECT_EQ(markup("[error]Cannot write {}: {}[/error]", {"[bold]a.csv[/bold]", "[/error]"}).spans,
            (std::vector<Span>{{"Cannot write [bold]a.csv[/bold]: [/error]", {"error"}}}));
  EXPECT_EQ(markup("{} and {}", {"[x]"}).plain(), "[x] and {}");  // missing argument
  // Only "{}" with nothing between the braces is a placeholder, so the argument goes unused here.
  EXPECT_EQ(markup("{ } {", {"a"}).plain(), "{ } {");
  EXPECT_EQ(markup("[dim]{}[/dim]{}", {"a", "b"}).spans,
            (std::vector<Span>{{"a", {"dim"}}, {"b", {}}}));
}

// Text joins the last span when the styles are equal, so "x" extends the dim run. Appending ""
// adds no span, and "y" starts a new one because it has no style.
TEST(Text, AppendMergesRunsOfOneStyle) {
  Text text = literal("[red]", {"dim"});
  text.append("x", Styles{"dim"}).append("").append("y");
  EXPECT_EQ(text.spans, (std::vector<Span>{{"[red]x", {"dim"}}, {"y", {}}}));
  EXPECT_EQ(text.plain(), "[red]xy");
  EXPECT_TRUE(literal("").spans.empty());
}

}  // namespace
}  // namespace plivex::ui

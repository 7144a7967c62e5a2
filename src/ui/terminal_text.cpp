// SPDX-License-Identifier: MIT
#include "ui/terminal_text.hpp"

#include <unistr.h>
#include <uniwidth.h>

namespace plivex::ui {

namespace {

// Makes outside UTF-8 text fit for a terminal: it replaces characters that could act on the
// screen, measures columns, and cuts or wraps lines. The functions that replace, measure and cut
// share for_each_char(), which decodes the bytes and tells its visitor whether a character may be
// shown as it is. char_width() counts one that may not as the single column of its replacement.
// Cutting and wrapping copy the bytes unchanged and replace nothing themselves.
constexpr std::string_view k_replacement = "\xEF\xBF\xBD";  // U+FFFD

// Bidirectional embeddings, overrides and isolates: they reorder the text
// around them on screen, so outside text could show other than it reads.
bool is_bidi_control(ucs4_t uc) {
  return (uc >= 0x202A && uc <= 0x202E) || (uc >= 0x2066 && uc <= 0x2069);
}

bool is_control(ucs4_t uc) {
  return (uc < 0x20 && uc != '\n' && uc != '\t') || (uc >= 0x7F && uc <= 0x9F) ||
         is_bidi_control(uc);
}

// Calls `visit(code_point, bytes, safe)` for each character; an invalid
// sequence comes as U+FFFD with its bytes and safe == false.
template <typename Visit>
void for_each_char(std::string_view text, Visit&& visit) {
  const auto* s = reinterpret_cast<const std::uint8_t*>(text.data());
  std::size_t pos = 0;
  while (pos < text.size()) {
    ucs4_t uc = 0;
    const int length = u8_mbtoucr(&uc, s + pos, text.size() - pos);
    // Only one byte is skipped, so decoding resumes at the next possible start: a cut-off
    // "\xE2\x82" is visited twice, and a valid character right after it is kept.
    if (length <= 0) {
      visit(ucs4_t{0xFFFD}, text.substr(pos, 1), false);
      ++pos;
      continue;
    }
    visit(uc, text.substr(pos, static_cast<std::size_t>(length)), !is_control(uc));
    pos += static_cast<std::size_t>(length);
  }
}

int char_width(ucs4_t uc, bool safe) {
  if (!safe || uc == '\t') {
    return 1;
  }
  if (uc == '\n') {
    return 0;
  }
  const int width = uc_width(uc, "UTF-8");
  // A negative width means the library has none for this character; counting it as 1 keeps the
  // sums from shrinking.
  return width < 0 ? 1 : width;
}

// Cuts a word wider than `width` into pieces that fit.
std::vector<std::string> cut_word(std::string_view word, int width) {
  std::vector<std::string> pieces(1);
  int used = 0;
  for_each_char(word, [&](ucs4_t uc, std::string_view bytes, bool safe) {
    const int w = char_width(uc, safe);
    // A zero-width character never opens a piece, so a combining mark stays with its base. The
    // check for an empty piece lets a two-column character through when `width` is 1, instead of
    // leaving an empty piece before it.
    if (w > 0 && used + w > width && !pieces.back().empty()) {
      pieces.emplace_back();
      used = 0;
    }
    pieces.back() += bytes;
    used += w;
  });
  return pieces;
}

}  // namespace

std::string terminal_safe(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for_each_char(text, [&](ucs4_t, std::string_view bytes, bool safe) {
    out += safe ? bytes : k_replacement;
  });
  return out;
}

std::string terminal_safe_line(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for_each_char(text, [&](ucs4_t uc, std::string_view bytes, bool safe) {
    // The whole `&&` chain is the condition of `?:`, so a line feed or tab is replaced although
    // for_each_char() reports it as safe.
    out += safe && uc != '\n' && uc != '\t' ? bytes : k_replacement;
  });
  return out;
}

std::string terminal_safe_crlf(std::string_view text) {
  constexpr std::string_view k_crlf = "\r\n";
  std::string out;
  out.reserve(text.size());
  for (std::size_t at = 0;;) {
    const std::size_t end = text.find(k_crlf, at);
    // With no CR LF left, `end - at` is still huge and substr() stops at the end of the text. In
    // "a\r\nb\rc" the pair is copied, while the lone CR goes through terminal_safe() and is
    // replaced.
    out += terminal_safe(text.substr(at, end - at));
    if (end == std::string_view::npos) {
      return out;
    }
    out += k_crlf;
    at = end + k_crlf.size();
  }
}

bool is_utf8(std::string_view text) {
  return u8_check(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()) == nullptr;
}

int display_width(std::string_view text) {
  int width = 0;
  for_each_char(text,
                [&](ucs4_t uc, std::string_view, bool safe) { width += char_width(uc, safe); });
  return width;
}

std::string fit_width(std::string_view line, int width) {
  std::string out;
  int used = 0;
  bool full = false;
  for_each_char(line, [&](ucs4_t uc, std::string_view bytes, bool safe) {
    const int w = char_width(uc, safe);
    // Once set, `full` stays set, so the result is a true prefix: at width 2, a one-column
    // character after "a" and a two-column one is dropped too, though it would fit.
    full = full || used + w > width;
    if (!full) {
      out += bytes;
      used += w;
    }
  });
  return out;
}

std::vector<std::string> wrap_words(std::string_view line, int width) {
  std::vector<std::string> lines;
  std::string current;
  int current_width = 0;
  auto finish = [&] {
    lines.push_back(std::move(current));
    current.clear();
    current_width = 0;
  };

  std::size_t pos = 0;
  while (pos < line.size()) {
    const auto start = line.find_first_not_of(' ', pos);
    if (start == std::string_view::npos) {
      break;
    }
    auto end = line.find(' ', start);
    if (end == std::string_view::npos) {
      end = line.size();
    }
    const auto word = line.substr(start, end - start);
    pos = end;
    const int w = display_width(word);
    // The 1 is the blank between the words: at width 7, "ab" and "cde" join to 6 columns, and "fg"
    // would make 9, so it starts a new line.
    if (!current.empty() && current_width + 1 + w <= width) {
      current += ' ';
      current += word;
      current_width += 1 + w;
      continue;
    }
    if (!current.empty()) {
      finish();
    }
    if (w <= width) {
      current = word;
      current_width = w;
      continue;
    }
    auto pieces = cut_word(word, width);
    for (std::size_t i = 0; i + 1 < pieces.size(); ++i) {
      lines.push_back(std::move(pieces[i]));
    }
    // The last piece stays open for the next word: "abcdefg hi" at width 5 gives "abcde" and "fg
    // hi".
    current = std::move(pieces.back());
    current_width = display_width(current);
  }
  // An empty or all-blank line still yields one empty line.
  if (!current.empty() || lines.empty()) {
    finish();
  }
  return lines;
}

}  // namespace plivex::ui

// SPDX-License-Identifier: MIT
#include "ui/key.hpp"

#include <vector>

#include <gtest/gtest.h>

#include "ui/burst_byte_source.hpp"

namespace plivex::ui::key_test {
namespace {

using ui::BurstByteSource;

// Checks how raw terminal bytes become keys. A test builds a byte source from one or more bursts,
// decode_all drains a KeyReader over it, and the result is compared with keys built by the two
// helpers here. The same bytes can decode differently when split between bursts, so where a case
// divides its input is part of what it checks. The last test drives the reader directly, to read
// past the end.
Key key(KeyKind kind) { return Key{kind, {}}; }
Key character(std::string text) { return Key{KeyKind::character, std::move(text)}; }

// Reads until input_closed, which is left out of the result, so empty input gives an empty list.
// The loop has no other exit: a reader that failed to report the end would hang the test instead
// of failing it.
std::vector<Key> decode_all(BurstByteSource bytes) {
  KeyReader reader(bytes);
  std::vector<Key> keys;
  for (Key next = reader.read(); next.kind != KeyKind::input_closed; next = reader.read()) {
    keys.push_back(next);
  }
  return keys;
}

TEST(ReadKey, DecodesOneBurst) {
  struct Case {
    std::string_view bytes;
    std::vector<Key> want;
  };
  // The bytes of a case arrive as one burst, so ESC and [A together make one arrow key. Among the
  // broken inputs, \xe6\x97 before x gives one invalid key for the two bytes of an unfinished
  // character, while \xed\xa0\x80 gives three, because \xa0 cannot follow \xed and neither \xa0
  // nor \x80 can start a character.
  const std::vector<Case> cases = {
      {"a", {character("a")}},
      {"\r", {key(KeyKind::enter)}},
      {"\n", {key(KeyKind::enter)}},
      {"\x7f", {key(KeyKind::backspace)}},
      {"\x08", {key(KeyKind::backspace)}},
      {"\x1b[A", {key(KeyKind::up)}},
      {"\x1b[B", {key(KeyKind::down)}},
      {"\x1b[C", {key(KeyKind::right)}},
      {"\x1b[D", {key(KeyKind::left)}},
      {"\x1bOA", {key(KeyKind::up)}},
      {"\x1bOD", {key(KeyKind::left)}},
      {"\x1b[1;5C", {key(KeyKind::right)}},
      {"\x1b[H", {key(KeyKind::home)}},
      {"\x1b[F", {key(KeyKind::end)}},
      {"\x1b[1~", {key(KeyKind::home)}},
      {"\x1b[4~", {key(KeyKind::end)}},
      {"\x1bOH", {key(KeyKind::home)}},
      {"\x1bOF", {key(KeyKind::end)}},
      {"\x1b[3~", {key(KeyKind::delete_forward)}},
      {"\x01\x05", {key(KeyKind::home), key(KeyKind::end)}},
      {"\x15\x0b\x17",
       {key(KeyKind::kill_to_start), key(KeyKind::kill_to_end), key(KeyKind::kill_word)}},
      {"\x03\x04", {key(KeyKind::interrupt), key(KeyKind::end_of_file)}},
      {"\x1a", {key(KeyKind::suspend)}},
      {"\xc3\xa9\xe6\x97\xa5\xf0\x9f\x98\x80",
       {character("\xc3\xa9"), character("\xe6\x97\xa5"), character("\xf0\x9f\x98\x80")}},
      // Unknown sequences are swallowed whole; what follows them still counts.
      {"\x1b[15~x", {key(KeyKind::ignored), character("x")}},
      {"\x1b[200;1;2;3;4;5;6;7;8;9;10;11;12;13Zy", {key(KeyKind::ignored), character("y")}},
      {"\x1bOZ", {key(KeyKind::ignored)}},
      {"\x1b\x1b", {key(KeyKind::ignored)}},
      {"\x1b[A\x1b[B", {key(KeyKind::up), key(KeyKind::down)}},
      // Broken UTF-8 never becomes text: each byte that starts no character is
      // invalid alone, and the byte that showed it starts the next key.
      {"\xff", {key(KeyKind::invalid)}},
      {"\xc0\xaf", {key(KeyKind::invalid), key(KeyKind::invalid)}},
      {"\xed\xa0\x80", {key(KeyKind::invalid), key(KeyKind::invalid), key(KeyKind::invalid)}},
      {"\xf4\x90\x80\x80", std::vector<Key>(4, key(KeyKind::invalid))},
      {"caf\xe9\r",
       {character("c"), character("a"), character("f"), key(KeyKind::invalid),
        key(KeyKind::enter)}},
      {"s\xe9@x",
       {character("s"), key(KeyKind::invalid), character("@"), character("x")}},
      {"\xe6\x97x", {key(KeyKind::invalid), character("x")}},
      // Controls never become text either.
      {"\xc2\x85", {key(KeyKind::ignored)}},
      {"\x07", {key(KeyKind::ignored)}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(decode_all(BurstByteSource{c.bytes}), c.want) << ::testing::PrintToString(c.bytes);
  }
}

TEST(ReadKey, AContinueCutsTheWaitShortWithoutEndingTheInput) {
  EXPECT_EQ(decode_all(BurstByteSource{"a", BurstByteSource::k_continued, "b"}),
            (std::vector<Key>{character("a"), key(KeyKind::resumed), character("b")}));
}

// In one burst these bytes would be the up and down arrows. Here the burst ends inside the
// sequence, so what has arrived becomes one ignored key and the next burst is read as plain text.
TEST(ReadKey, LoneEscapeIsIgnoredAndTheNextKeyStands) {
  EXPECT_EQ(decode_all(BurstByteSource{"\x1b", "[A"}),
            (std::vector<Key>{key(KeyKind::ignored), character("["), character("A")}));
  EXPECT_EQ(decode_all(BurstByteSource{"\x1b[", "B"}),
            (std::vector<Key>{key(KeyKind::ignored), character("B")}));
}

// The second read matters: a caller that reads again after the end must get input_closed once
// more, not a stale key.
TEST(ReadKey, EndOfInputClosesAndStaysClosed) {
  BurstByteSource bytes{};
  KeyReader reader(bytes);
  EXPECT_EQ(reader.read().kind, KeyKind::input_closed);
  EXPECT_EQ(reader.read().kind, KeyKind::input_closed);
}

}  // namespace
}  // namespace plivex::ui::key_test

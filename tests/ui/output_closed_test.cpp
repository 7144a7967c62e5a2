// SPDX-License-Identifier: MIT
#include "ui/output_closed.hpp"

#include <ostream>
#include <sstream>
#include <streambuf>

#include <gtest/gtest.h>

#include "ui/console.hpp"
#include "ui/key_prompter.hpp"
#include "ui/line_prompter.hpp"
#include "ui/burst_byte_source.hpp"

namespace plivex::ui {
namespace {

// An output whose every write fails, as a pipe's does once its reader has gone.
class ClosedPipe : public std::streambuf {
 protected:
  int_type overflow(int_type) override { return traits_type::eof(); }
  std::streamsize xsputn(const char*, std::streamsize) override { return 0; }
};

// Every writer of the terminal layer reports a failed output instead of
// carrying on unseen, so the program can end, restoring the terminal.
TEST(OutputClosed, EveryWriterThrowsItOnceTheOutputFails) {
  ClosedPipe pipe;
  std::ostream out(&pipe);

  ui::BurstByteSource keys{"abc\r"};
  KeyPrompter key_prompter(keys, out, ColorMode::none, [] { return 80; });
  EXPECT_THROW(key_prompter.text("Name:", "", {}), OutputClosed);
  EXPECT_THROW(key_prompter.password("Secret:", {}), OutputClosed);
  EXPECT_THROW(key_prompter.select("Pick:", {"a", "b"}, {}), OutputClosed);

  std::istringstream lines("abc\nabc\nabc\n");
  LinePrompter line_prompter(lines, out, ColorMode::none);
  EXPECT_THROW(line_prompter.text("Name:", "", {}), OutputClosed);
  EXPECT_THROW(line_prompter.password("Secret:", {}), OutputClosed);
  EXPECT_THROW(line_prompter.select("Pick:", {"a", "b"}, {}), OutputClosed);

  Console console(ConsoleOptions{&out, ColorMode::standard, [] { return 80; }, true}, {});
  EXPECT_THROW(console.print("done"), OutputClosed);
  bool stepped = false;
  EXPECT_THROW(console.status("working", [&] { stepped = true; }), OutputClosed);
  EXPECT_FALSE(stepped);  // no work done for no one to see
}

}  // namespace
}  // namespace plivex::ui

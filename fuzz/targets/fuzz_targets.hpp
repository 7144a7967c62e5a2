// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string_view>

namespace plivex::fuzz {

// Thrown by a fuzz target when a property it checks does not hold; the
// libFuzzer entry points turn it into a crash, the corpus replay into a failure.
class PropertyViolation : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

// Throws PropertyViolation with `what` unless `condition` holds.
void require(bool condition, std::string_view what);

// parse_plivex_date and seconds_between on arbitrary text: no crash, and any
// result is a date-time of years 1 to 9999 whose day key is well formed.
void fuzz_parse_plivex_date(const std::uint8_t* data, std::size_t size);

// markup() with literal arguments, render(), render_table() and
// render_panel(): no crash, and output without colour holds no control
// character beyond line feed (and tab, for plain render), arguments stay
// literal, and every table and panel line is equally wide.
void fuzz_render(const std::uint8_t* data, std::size_t size);

// parse_dotenv: no crash, names well formed, and every variable read back the
// same when written as a double-quoted line.
void fuzz_parse_dotenv(const std::uint8_t* data, std::size_t size);

// load_config from a file holding the input: always an object, and one that
// save_config writes loads back equal.
void fuzz_load_config(const std::uint8_t* data, std::size_t size);

// fold_work_days on records taken from the input as the client takes them
// from a response: they are the elements of the input parsed whole, keys are
// day keys inside the period, the result matches folding the records one by
// one, and records folded and then withdrawn leave no trace.
void fuzz_fold_work_days(const std::uint8_t* data, std::size_t size);

// write_json on worked days built from the input: always pure-ASCII JSON that
// reads back to the same keys, hours (exactly) and texts.
void fuzz_write_json(const std::uint8_t* data, std::size_t size);

// write_csv on worked days built from the input: a small CSV reader gets the
// same days back, oldest first, texts byte for byte.
void fuzz_write_csv(const std::uint8_t* data, std::size_t size);

// A service body: the pre-scan's depth and width agree with the parser's
// own count, parse_json_body refuses exactly what is not JSON or exceeds the
// limits, and the client hands over a shift response's elements as parsing
// it whole gives them, or none.
void fuzz_parse_service_body(const std::uint8_t* data, std::size_t size);

// Key bytes through KeyReader into the line editor and the key-driven text,
// password and select prompts: lines stay UTF-8 within their limit, the
// cursor between characters with its counts right, answers well formed, the
// output grows with the redraws and not with the keys, and a password
// prompt shows nothing but its mask.
void fuzz_key_prompter(const std::uint8_t* data, std::size_t size);

// parse_command_line on an argument vector (the input's strings): no crash;
// only no argument is the dialogue; help and the version go to standard
// output alone; a usage error is status 2 and one line on standard error
// pointing at the help; a range given is ordered and at most 100 years; and
// the same arguments give the same answer.
void fuzz_parse_command_line(const std::uint8_t* data, std::size_t size);

// BusTraffic on what a session bus sends: the verdict is the same whatever
// chunks the bytes come in, and a refusal says what the bus sent.
void fuzz_bus_traffic(const std::uint8_t* data, std::size_t size);

// One fuzz target: its name (also its corpus folder) and its body.
struct FuzzTarget {
  std::string_view name;
  void (*body)(const std::uint8_t*, std::size_t);
};

// Every fuzz target, in a fixed order.
std::span<const FuzzTarget> fuzz_targets();

// Runs a target body on one input the way libFuzzer calls it: a property
// violation is reported on stderr and aborts.
int run_fuzz_input(void (*body)(const std::uint8_t*, std::size_t), const std::uint8_t* data,
                   std::size_t size);

}  // namespace plivex::fuzz

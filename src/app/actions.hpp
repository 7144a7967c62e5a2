// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <span>
#include <string_view>
#include <variant>

#include "app/composition.hpp"
#include "app/get_worked_days.hpp"
#include "app/request.hpp"
#include "app/texts.hpp"
#include "report/export_format.hpp"

namespace plivex::app {

class Messages;
struct Session;

// Where an action's document goes.
enum class OutputRule {
  screen,          // the screen or standard output only
  screen_or_file,  // there, or the file -o names
  file,            // a file: -o, else the default name (asked in the dialogue)
};

// What an action needs of the service.
enum class Access {
  none,       // nothing: it never reaches the service
  own,        // it signs in itself (login)
  signed_in,  // it runs once signed in
};

// What an action takes, from the command line's options or the dialogue's
// questions.
struct Takes {
  bool period = false;  // a period (--period, --from, --to)
  // The period when none is given; none: the command line's default, and
  // asked for in the dialogue.
  std::optional<workdays::PeriodPreset> default_period = std::nullopt;
  // Whether the period looks ahead: --from alone runs at least through its
  // own last day, rather than to today.
  bool ahead = false;
  bool fetch = false;        // fetches the request's period, --allow-partial with it
  Fold fold = Fold::days;    // what the fetch makes of the records
  // The formats it writes, in the order --format lists them; empty: no
  // --format.
  std::span<const report::ExportFormat> formats = {};
  // The format when none is given; none: --format is required (asked for in
  // the dialogue), with `formats` not empty.
  std::optional<report::ExportFormat> default_format = std::nullopt;
  // Said after the default format's word in --help: what it is.
  std::optional<TextId> default_format_note = std::nullopt;
  OutputRule output = OutputRule::screen;
  bool grouping = false;  // --by
  bool target = false;    // --target
  bool holidays = false;  // --holidays
  bool as_of = false;     // --as-of
  bool email = false;     // --email
  bool status = false;    // --status
  bool command_name = false;  // a command's name after it (help)
  Access access = Access::signed_in;
};

// Runs a request for the action, through `session`, speaking through
// `messages`; the exit status.
using Runner = int (*)(const Request& request, Session& session, Messages& messages);

// What a command works out before it signs in: the request made whole, or
// the exit status when it ends there.
using Preparer = std::variant<Request, int> (*)(Request request, Session& session,
                                                Messages& messages);

// One thing plivex can do: its word on the command line (empty: the
// dialogue's only), its label in the menu (none: the command line's only),
// its line in --help, what it takes, and either
// what runs it or, for an action that perform() runs, what makes its
// document (neither for help, which the command line answers itself); and
// what its --help says of its exit statuses.
struct Action {
  ActionId id;
  std::string_view word;
  std::optional<TextId> menu_label;
  TextId about;
  Takes takes;
  Runner run = nullptr;  // none: perform() with `compose`
  Compose compose = nullptr;
  Preparer prepare = nullptr;  // a command's step before signing in
  TextId exit_statuses = TextId::help_exit_statuses;
};

// Every action; the menu offers those with a label in this order, and
// --help lists the commands in this order.
std::span<const Action> actions();

// The row of `id`.
const Action& action_of(ActionId id);

// The command a word names; nullptr for any other word.
const Action* command_named(std::string_view word);

}  // namespace plivex::app

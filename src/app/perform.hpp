// SPDX-License-Identifier: MIT
#pragma once

namespace plivex::app {

class Messages;
struct Request;
struct Session;

// Runs an action that writes a document (see Action::compose): fetches the
// request's period under a spinner when the action takes one, applies the
// partial-data rule (what arrived is written, with a warning, only when the
// request allows it; a period of which nothing arrived is a failure), asks
// for what the request leaves open, makes the document and writes it to
// the request's file or the screen, saying how that went. The exit status:
// 0, 1 when fetching or writing failed, 3 when the data arrived only in part.
int perform(const Request& request, Session& session, Messages& messages);

// Runs a request: its action's own runner, or perform().
int run_action(const Request& request, Session& session, Messages& messages);

}  // namespace plivex::app

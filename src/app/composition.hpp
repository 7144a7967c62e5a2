// SPDX-License-Identifier: MIT
#pragma once

#include "app/request.hpp"
#include "report/document.hpp"
#include "report/export_format.hpp"
#include "app/get_worked_days.hpp"

namespace plivex::app {

class Messages;
struct Session;

// What an action's document is made from: the request, what the fetch of
// its period brought (for an action that fetches), the session, the look of
// where the document goes, and where to say what came up on the way.
struct Composition {
  const Request& request;
  const FetchedDays& fetched;
  Session& session;
  const report::Look& look;
  Messages& messages;
};

// Makes an action's document.
using Compose = report::Document (*)(const Composition& composition);

}  // namespace plivex::app

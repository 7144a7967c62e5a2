// SPDX-License-Identifier: MIT
#pragma once

#include "app/request.hpp"
#include "report/document.hpp"
#include "report/export_format.hpp"
#include "workdays/work_days.hpp"

namespace plivex::app {

struct Session;

// What an action's document is made from: the request, the worked days of
// its period (for an action that takes one), the session and the look of
// where the document goes.
struct Composition {
  const Request& request;
  const workdays::WorkDays& days;
  Session& session;
  const report::Look& look;
};

// Makes an action's document.
using Compose = report::Document (*)(const Composition& composition);

}  // namespace plivex::app

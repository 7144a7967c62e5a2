// SPDX-License-Identifier: MIT
#pragma once

#include <variant>

#include "app/composition.hpp"

namespace plivex::app {

class Messages;

// plivex balance before it signs in: the request's period set to the
// stretch it counts, from the settings' balance_from through --as-of or
// yesterday; or the exit status when it ends here: 2 after a usage line when
// it cannot count (no weekly target anywhere, --as-of before the first day,
// a stretch over 100 years), or after writing the opening balance when the
// first day is still to come, with nothing to fetch.
std::variant<Request, int> prepare_balance(Request request, Session& session,
                                           Messages& messages);

// The balance of the request's stretch, counted from the days fetched for
// it: its line, or its JSON.
report::Document compose_balance(const Composition& composition);

}  // namespace plivex::app

// SPDX-License-Identifier: MIT
#pragma once

#include "app/composition.hpp"

namespace plivex::app {

// The shifts of the request's period in its format: the table, CSV, JSON,
// or an iCalendar text stamped with the present moment.
report::Document compose_shifts(const Composition& composition);

}  // namespace plivex::app

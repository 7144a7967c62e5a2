// SPDX-License-Identifier: MIT
#pragma once

#include "app/composition.hpp"

namespace plivex::app {

// The report's and the export's document: the worked days in the request's
// format.
report::Document compose_worked_days(const Composition& composition);

}  // namespace plivex::app

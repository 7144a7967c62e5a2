// SPDX-License-Identifier: MIT
#pragma once

#include "app/composition.hpp"

namespace plivex::app {

// The summary's document: the worked days grouped by the request's grouping
// (by the period's length when it names none), measured against its weekly
// target or else the configuration's, as of today.
report::Document compose_summary(const Composition& composition);

}  // namespace plivex::app

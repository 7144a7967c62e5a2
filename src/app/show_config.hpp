// SPDX-License-Identifier: MIT
#pragma once

#include "app/composition.hpp"

namespace plivex::app {

// plivex config: every setting in force with the file it came from (or
// "default"), the ignored ones said as warnings, and where a sign-in would
// take the credentials from (never a secret), as text or JSON. Needs
// neither the service nor a sign-in; asks the keyring as a sign-in would.
report::Document compose_config(const Composition& composition);

}  // namespace plivex::app

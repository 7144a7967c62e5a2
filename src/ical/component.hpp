// SPDX-License-Identifier: MIT
#pragma once

#include <libical/ical.h>

#include <memory>

namespace plivex::ical {

// Frees a libical component, and the components it holds.
struct ComponentFree {
  void operator()(icalcomponent* component) const { icalcomponent_free(component); }
};

// A libical component owned whole.
using Component = std::unique_ptr<icalcomponent, ComponentFree>;

}  // namespace plivex::ical

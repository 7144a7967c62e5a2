// SPDX-License-Identifier: MIT
#include "app/compose_worked_days.hpp"

namespace plivex::app {

// Hands the period, the fetched days and the look to the report's writer; the request's format
// must be set.
report::Document compose_worked_days(const Composition& composition) {
  const Request& request = composition.request;
  return report::days_document(*request.format,
                               {request.period, composition.fetched.days, composition.look});
}

}  // namespace plivex::app

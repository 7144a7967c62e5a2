// SPDX-License-Identifier: MIT
#include "workdays/record_verdict.hpp"

namespace plivex::workdays {

using Json = nlohmann::ordered_json;

Json record_description(const ShiftRecord& shift, const char* otherwise) {
  if (const Json* text = first_set({shift.ActualShiftText, shift.ActivityName})) {
    // Returns a copy, so the description does not depend on the JSON that the shift's pointers
    // refer to.
    return *text;
  }
  return otherwise;
}

}  // namespace plivex::workdays

// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

#include "schedule/shift_list.hpp"

namespace plivex::ical {

// A shift's UID, the same from run to run, so that a calendar importing the
// file again updates its events instead of adding them twice:
// "plivex-shift-<ShiftId>" when the record has a ShiftId, which stays when
// the shift is moved or renamed; else "plivex-shift-sum-<16 hex digits>",
// a hash of its date, its start and end in UTC and its description, all a
// record without an id is known by.
std::string shift_uid(const schedule::Shift& shift);

// The UIDs of the list's shifts in its order, each one only once: a shift
// whose UID an earlier one has (two records of one ShiftId) takes the
// hashed one, and a number after that ("-2") when that is taken too.
std::vector<std::string> shift_uids(const schedule::ShiftList& list);

}  // namespace plivex::ical
